#include "class_info.h"

#include <sstream>

namespace lyrvalidate {

namespace {

std::string unquote(const std::string& word) {
    if (word.size() >= 2 && word.front() == '"' && word.back() == '"') return word.substr(1, word.size() - 2);
    return word;
}

}  // namespace

ClassInfo read_class_info(lyrhost::Host& host, const std::string& class_name) {
    ClassInfo info;
    info.name = class_name;
    std::istringstream lines(host.describe(class_name));
    host.take_events();  // the banner and the probe instance's lines
    info.inlets = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "class") {
            info.signal = line.find(" signal ") != std::string::npos;
        } else if (first == "method") {
            std::string selector, kind;
            words >> selector >> kind;
            if (kind != "private") info.selectors.push_back(unquote(selector));
        } else if (first == "inlet") {
            ++info.inlets;
        } else if (first == "outlet") {
            std::string type;
            words >> type >> type;  // the index, then the kind
            if (type == "signal") info.signal_outlets.push_back(info.outlets);
            ++info.outlets;
        } else if (first == "attribute") {
            std::string name, type;
            words >> name >> type;
            AttributeInfo a;
            a.name = unquote(name);
            a.is_float = type.rfind("float", 0) == 0;
            if (auto open = type.find('['); open != std::string::npos) a.size = std::stoi(type.substr(open + 1));
            info.attributes.push_back(a);
        } else if (first == "clip" && !info.attributes.empty()) {
            AttributeInfo& a = info.attributes.back();
            for (std::string bound; words >> bound;) {
                double v = 0;
                words >> v;
                if (bound == "min") a.has_min = true, a.min = v;
                if (bound == "max") a.has_max = true, a.max = v;
            }
        }
    }
    if (info.inlets == 0) info.inlets = 1;
    return info;
}

}  // namespace lyrvalidate
