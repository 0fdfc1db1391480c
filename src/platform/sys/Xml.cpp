/*
 * Loads and saves pugixml documents as UTF-8 text and reads integer attributes strictly. A failed
 * parse yields a null pointer and a bad number an empty optional, so callers can tell failure from
 * a real value.
 */
#include "platform/sys/Xml.h"

#include <charconv>
#include <climits>

namespace Xml {

std::unique_ptr<pugi::xml_document> Parse(std::string_view text) {
    auto doc = std::make_unique<pugi::xml_document>();
    // load_buffer works on its own copy, so text need not outlive the call. Nodes are handles into
    // the document and die with it.
    auto result = doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result || !Root(*doc)) return nullptr;
    return doc;
}

namespace {

struct StringWriter : pugi::xml_writer {
    std::string out;
    // pugixml may deliver the output in several chunks, hence the append.
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

}  // namespace

std::string ToString(const pugi::xml_document& document) {
    StringWriter writer;
    document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return std::move(writer.out);
}

std::optional<std::int64_t> AttrInt(const pugi::xml_node& node, const char* name) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) return std::nullopt;
    std::string_view s = a.value();
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    // from_chars accepts no plus sign, so it is removed here: " +12 " gives 12, while "12.5" stops
    // at the dot and gives nothing.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

int AttrIntOr(const pugi::xml_node& node, const char* name, int fallback) {
    auto v = AttrInt(node, name);
    // Checked before narrowing, so 3000000000 gives the fallback.
    if (!v || *v < INT_MIN || *v > INT_MAX) return fallback;
    return int(*v);
}

pugi::xml_node Root(const pugi::xml_document& document) { return document.document_element(); }

}  // namespace Xml
