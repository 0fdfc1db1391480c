// Wires a template copy's named buttons to its controller when the copy wakes: listeners bound in
// the template would reach the template's own controller.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "screens/AnimatedButton.h"

template <class C>
class ButtonBinder : public Component {
public:
    std::vector<std::pair<std::string, std::function<void(C&)>>> binds;

    void Awake() override {
        Ref<C> owner(GetComponent<C>());
        for (auto* button : gameObject()->template GetComponentsInChildren<AnimatedButton>(true))
            for (const auto& [name, act] : binds)
                if (button->gameObject()->name == name)
                    button->onClick().AddListener([owner, act = act] {
                        if (owner) act(*owner);
                    });
    }
};
