// The skeletal-animation stand-in's data: the named animations of one skeleton and their lengths.
// Real bones are not simulated; what the game relies on is names, durations and completion.
#pragma once

#include <map>
#include <string>

class SkeletonData {
public:
    void AddAnimation(const std::string& name, float duration) { animations_[name] = duration; }
    bool HasAnimation(const std::string& name) const { return animations_.count(name) > 0; }
    // -1 for an unknown name.
    float Duration(const std::string& name) const {
        auto it = animations_.find(name);
        return it == animations_.end() ? -1.0f : it->second;
    }
    const std::map<std::string, float>& animations() const { return animations_; }

    std::string name;

private:
    std::map<std::string, float> animations_;
};
