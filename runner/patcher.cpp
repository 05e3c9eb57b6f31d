// Opening patcher files: read the JSON, load the classes, create, wire, click.
#include "patcher.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace lyr::host {

using namespace hostapi;

namespace {

using json = nlohmann::json;

// flatten throws once depth passes this, so the top patcher is depth 0 and at most 32 levels of
// "p" boxes may nest below it.
constexpr int max_depth = 32;  // subpatchers inside subpatchers

// The host's own objects that help patchers use: known, but not ours to run.
const std::set<std::string, std::less<>> host_objects = {
    "adc~", "append", "b", "bangbang", "counter", "cycle~", "dac~", "delay", "f", "gate", "i", "inlet", "line", "line~",
    "loadbang", "loadmess", "metro", "noise~", "outlet", "pack", "pak", "phasor~", "pink~", "prepend", "print", "r",
    "random", "receive", "route", "s", "scale", "send", "sig~", "snapshot~", "t", "trigger", "unpack", "uzi", "zl",
    "zl.group",
    // ... and those the package's examples and overview use.
    "*~", "lores~", "mtof", "pcontrol", "sel", "select", "thispatcher"};

using Box = Patcher::Box;
using Line = Patcher::Line;

// What flatten gathers across every level: boxes and lines under their full names, and how many
// "p" boxes it walked into.
struct Flat {
    std::vector<Box> boxes;
    std::vector<Line> lines;
    int subpatchers = 0;
};

// Every structural error becomes a HostError prefixed by where it was found, e.g. "song.json:
// boxes[3]: no \"id\"".
[[noreturn]] void malformed(const std::string& where, const std::string& what) { throw HostError(where + ": " + what); }

// Splits on whitespace, so leading blanks are skipped and an empty or blank text gives "".
std::string first_word(const std::string& text) {
    std::istringstream in(text);
    std::string w;
    in >> w;
    return w;
}

// The rest keeps its leading blank: "gain 1 2" gives " 1 2", passed to the host's create as it is.
std::string after_first_word(const std::string& text) {
    std::istringstream in(text);
    std::string w;
    in >> w;
    std::string rest;
    std::getline(in, rest);
    return rest;
}

// -1 marks an absent key, which build reads as no declared count to check; a present value must be
// an integer from 0 to 4096, or the whole file is refused.
int optional_count(const json& box, const char* key, const std::string& where) {
    auto it = box.find(key);
    if (it == box.end()) return -1;
    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 4096)
        malformed(where, std::string("\"") + key + "\" is not a count");
    return static_cast<int>(it->get<long long>());
}

// One end of a patchline: [ID, NUMBER].
std::pair<std::string, int> line_end(const json& end, const std::string& where) {
    // Elements past the second are ignored; the port number is bounded to 0..4096 like the box
    // counts.
    if (!end.is_array() || end.size() < 2 || !end[0].is_string() || !end[1].is_number_integer())
        malformed(where, "a line end is not [ID, NUMBER]");
    long long n = end[1].get<long long>();
    if (n < 0 || n > 4096) malformed(where, "a line end has a bad port number");
    return {end[0].get<std::string>(), static_cast<int>(n)};
}

// Calls take(at, entry) for each {"WRAP": {...}} entry of the patcher's list
// KEY (none when it is absent); `at` names the entry in errors.
template <class Take>
void each_entry(const json& patcher, const char* key, const char* wrap, const std::string& where, Take take) {
    auto list = patcher.find(key);
    if (list == patcher.end()) return;
    if (!list->is_array()) malformed(where, std::string("\"") + key + "\" is not a list");
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string at = where + ": " + key + "[" + std::to_string(i) + "]";
        const json& wrapper = (*list)[i];
        // Each entry must be an object holding the wrap key, and that key's value must itself be
        // an object.
        if (!wrapper.is_object() || !wrapper.contains(wrap) || !wrapper[wrap].is_object())
            malformed(at, std::string("not a {\"") + wrap + "\": {...}} entry");
        take(at, wrapper[wrap]);
    }
}

// Collects the boxes and lines of a patcher and its subpatchers; `file` names
// the file in errors, `prefix` the subpatcher ("ID/", "ID/ID/", ...).
void flatten(const json& patcher, const std::string& prefix, int depth, const std::string& file, Flat& out) {
    // Errors name the file and, inside a subpatcher, its prefix without the final slash, e.g.
    // "f.json: in obj-1/obj-7".
    const std::string where = prefix.empty() ? file : file + ": in " + prefix.substr(0, prefix.size() - 1);
    if (depth > max_depth) malformed(where, "subpatchers nested too deep");
    if (!patcher.is_object()) malformed(where, "\"patcher\" is not an object");
    // Holds full names of this level only, so a line can join only boxes of the same patcher.
    std::set<std::string> ids;
    each_entry(patcher, "boxes", "box", where, [&](const std::string& at, const json& b) {
        auto id = b.find("id");
        auto maxclass = b.find("maxclass");
        if (id == b.end() || !id->is_string() || id->get<std::string>().empty()) malformed(at, "no \"id\"");
        if (maxclass == b.end() || !maxclass->is_string()) malformed(at, "no \"maxclass\"");
        Box box;
        box.id = prefix + id->get<std::string>();
        if (!ids.insert(box.id).second) malformed(at, "the id \"" + id->get<std::string>() + "\" is used twice");
        // Tested after the duplicate check, so an id that is both repeated and unusable reports
        // the repetition first; "/" in an id would blur the "SUB/ID" naming.
        if (id->get<std::string>().find_first_of(" \t\r\n:#/") != std::string::npos)
            malformed(at, "the id \"" + id->get<std::string>() + "\" cannot name an object");
        box.maxclass = maxclass->get<std::string>();
        if (auto text = b.find("text"); text != b.end()) {
            if (!text->is_string()) malformed(at, "\"text\" is not a string");
            box.text = text->get<std::string>();
        }
        // Only the left edge is kept, for ordering fan-out in build; a missing or malformed rect
        // leaves x at 0.
        if (auto rect = b.find("patching_rect");
            rect != b.end() && rect->is_array() && !rect->empty() && (*rect)[0].is_number())
            box.x = (*rect)[0].get<double>();
        box.numinlets = optional_count(b, "numinlets", at);
        box.numoutlets = optional_count(b, "numoutlets", at);
        // The recursion runs before this box's push_back, so a subpatcher's boxes precede the "p"
        // box that holds them.
        if (box.maxclass == "newobj" && first_word(box.text) == "p") {
            auto sub = b.find("patcher");
            if (sub == b.end()) malformed(at, "the subpatcher \"" + box.text + "\" holds no patcher");
            ++out.subpatchers;
            flatten(*sub, box.id + "/", depth + 1, file, out);
        }
        out.boxes.push_back(std::move(box));
    });
    // Lines are read only after every box of this level, so a line may name a box listed after it
    // in the file.
    each_entry(patcher, "lines", "patchline", where, [&](const std::string& at, const json& l) {
        if (!l.contains("source") || !l.contains("destination")) malformed(at, "no \"source\" or \"destination\"");
        auto [from, outlet] = line_end(l["source"], at);
        auto [to, inlet] = line_end(l["destination"], at);
        if (!ids.contains(prefix + from)) malformed(at, "no box \"" + from + "\" in this patcher");
        if (!ids.contains(prefix + to)) malformed(at, "no box \"" + to + "\" in this patcher");
        // Ends are stored under full names so they match Box::id.
        out.lines.push_back({prefix + from, prefix + to, outlet, inlet});
    });
}

// The host's signal sources that feed a signal object as the embedded host's own
// sources: "cycle~ F" a sine of F Hz, "sig~ V" a constant, "noise~" noise.
std::string signal_source(const std::string& text) {
    // The argument is passed on as text without checking; a missing one becomes "0", so "cycle~
    // 440" gives "sine:440" and "cycle~" gives "sine:0". Any other box gives "".
    std::istringstream in(text);
    std::string name, arg;
    in >> name >> arg;
    if (name == "cycle~") return "sine:" + (arg.empty() ? "0" : arg);
    if (name == "sig~") return "dc:" + (arg.empty() ? "0" : arg);
    if (name == "noise~") return "noise:1";
    return {};
}

struct Word {
    std::string text;
    bool separator = false;  // an unescaped "," or ";"
};

// A message box's content as the target host splits it: words, with "," and ";"
// as separators (unless escaped with a backslash), double quotes grouping a symbol.
std::vector<Word> message_words(const std::string& text) {
    std::vector<Word> words;
    std::string word;
    // quoted carries across blanks and separators; in_word set by a quote lets "" yield an empty
    // word.
    bool in_word = false, quoted = false;
    auto end_word = [&] {
        if (in_word) words.push_back({word});
        word.clear();
        in_word = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A backslash takes the next character literally, so "\," stays inside the word; a
        // backslash at the very end is kept as an ordinary character.
        if (c == '\\' && i + 1 < text.size()) {
            word += text[++i];
            in_word = true;
        } else if (c == '"') {
            // The quote marks themselves are dropped: a "b c" gives the words a and b c.
            quoted = !quoted;
            in_word = true;
        } else if (quoted) {
            word += c;
        } else if (c == ',' || c == ';') {
            end_word();
            words.push_back({std::string(1, c), true});
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            end_word();
        } else {
            word += c;
            in_word = true;
        }
    }
    end_word();
    return words;
}

}  // namespace

void Patcher::read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw HostError("cannot read " + path);
    // With exceptions off, bad JSON yields a discarded value instead of throwing.
    json doc = json::parse(file, nullptr, false);
    if (doc.is_discarded()) throw HostError(path + ": not a patcher file (malformed JSON)");
    if (!doc.is_object() || !doc.contains("patcher")) throw HostError(path + ": not a patcher file (no \"patcher\")");
    Flat flat;
    // flatten may throw; boxes_, lines_ and the counts are replaced only after it returns, so a
    // failed read leaves the previous file's state in place.
    flatten(doc["patcher"], "", 0, path, flat);
    boxes_ = std::move(flat.boxes);
    lines_ = std::move(flat.lines);
    subpatchers_ = flat.subpatchers;

    // Classes first, each once, so that the modules' banners come before the rest.
    loadable_.clear();
    for (const Box& b : boxes_) {
        if (b.maxclass != "newobj") continue;
        std::string name = first_word(b.text);
        if (name.empty() || name == "p" || loadable_.contains(name)) continue;
        // The host's own objects are marked not loadable without asking the host; the map makes
        // each class load once, in order of first appearance.
        loadable_[name] = host_objects.contains(name) ? false : host_.load_class(name);
    }
}

// All names are checked before any is inserted, so a clash creates nothing and leaves names_ as it
// was. messages_ and message_order_ are not cleared, so message boxes of earlier builds stay
// clickable.
PatcherCounts Patcher::build() {
    // Box names stay taken for the session: a second patcher must not reuse them.
    for (const Box& b : boxes_)
        if (names_.contains(b.id)) throw HostError("the name \"" + b.id + "\" is taken by a patcher opened before");
    for (const Box& b : boxes_) names_.insert(b.id);
    counts_ = {};
    counts_.subpatchers = subpatchers_;
    auto problem = [&](const std::string& text) {
        host_.post("open: " + text);
        ++counts_.problems;
    };

    std::map<std::string, const Box*> created;  // box name to box, instances only
    // Maps every box, skipped ones too, so the line pass can look up any end's x and text.
    std::map<std::string, const Box*> boxes;
    for (const Box& b : boxes_) {
        boxes[b.id] = &b;
        if (b.maxclass == "message") {
            messages_[b.id] = {b.text, {}};
            message_order_.push_back(b.id);
            ++counts_.messages;
            continue;
        }
        std::string name = first_word(b.text);
        if (b.maxclass != "newobj" || name == "p") {
            ++counts_.skipped;
            continue;
        }
        if (name.empty()) {
            problem(b.id + ": an empty object box");
            continue;
        }
        if (!loadable_[name]) {
            if (host_objects.contains(name)) ++counts_.skipped;
            else problem(b.id + ": no class \"" + name + "\"");
            continue;
        }
        if (!host_.create(b.id, name, after_first_word(b.text))) {
            problem(b.id + ": " + name + " gave no instance");
            continue;
        }
        created[b.id] = &b;
        ++counts_.objects;
        int ins = host_.inlets(b.id), outs = host_.outlets(b.id);
        // Only declared counts (not -1) are compared; a mismatch is posted but the instance stays
        // and counts as created.
        if ((b.numinlets >= 0 && b.numinlets != ins) || (b.numoutlets >= 0 && b.numoutlets != outs))
            problem(b.id + ": the box declares " + std::to_string(b.numinlets) + " inlets and " +
                    std::to_string(b.numoutlets) + " outlets; " + name + " has " + std::to_string(ins) + " and " +
                    std::to_string(outs));
    }

    // Fan-out runs right to left: wire each outlet's lines in that order.
    std::vector<Line> lines = lines_;
    // Sorted by the destination's x, largest first, so lines into the box further right come
    // first; stable, so equal x keeps file order. Destinations at x 300 and 120 are wired 300
    // first.
    std::stable_sort(lines.begin(), lines.end(),
                     [&](const Line& a, const Line& b) { return boxes[a.to]->x > boxes[b.to]->x; });
    for (const Line& l : lines) {
        bool from_instance = created.contains(l.from), to_instance = created.contains(l.to);
        bool from_message = messages_.contains(l.from);
        std::string where = l.from + ":" + std::to_string(l.outlet) + " -> " + l.to + ":" + std::to_string(l.inlet);
        // The first matching case decides: bad inlet, bad outlet, a message box outlet other than
        // 0, then the kinds of wiring.
        if (to_instance && l.inlet >= host_.inlets(l.to)) {
            problem("line " + where + ": " + l.to + " has no inlet " + std::to_string(l.inlet));
        } else if (from_instance && l.outlet >= host_.outlets(l.from)) {
            problem("line " + where + ": " + l.from + " has no outlet " + std::to_string(l.outlet));
        } else if (from_message && l.outlet != 0) {
            problem("line " + where + ": a message box has one outlet");
        } else if (to_instance && from_instance) {
            host_.connect(l.from, l.outlet, l.to, l.inlet);
            ++counts_.lines;
        } else if (to_instance && from_message) {
            // Message destinations are stored, not connected; click sends to them in this stored,
            // right-to-left order.
            messages_[l.from].destinations.push_back({l.to, l.inlet, boxes[l.to]->x});
            ++counts_.lines;
        } else if (std::string source = signal_source(boxes[l.from]->text);
                   to_instance && boxes[l.from]->maxclass == "newobj" && !source.empty()) {
            // The target's class name must end in "~" and the line must enter inlet 0.
            if (l.inlet != 0 || !first_word(boxes[l.to]->text).ends_with("~")) {
                problem("line " + where + ": a signal into a control inlet");
                continue;
            }
            try {
                host_.audio(l.to, source);
                ++counts_.lines;
            } catch (const HostError& e) {
                problem("line " + where + ": " + e.what());
            }
        } else {
            // Everything else, such as lines to or from skipped boxes or between message boxes,
            // counts as skipped.
            ++counts_.skipped;
        }
    }
    return counts_;
}

void Patcher::click(const std::string& id) {
    auto it = messages_.find(id);
    if (it == messages_.end()) throw HostError("no message box \"" + id + "\"");
    const MessageBox& box = it->second;
    // A first pass refuses the whole box on any ";" separator or "$" word before anything is sent,
    // so no part of it goes out.
    std::vector<Word> words = message_words(box.text);
    for (const auto& [w, separator] : words) {
        if (separator && w == ";") {
            host_.post("open: " + id + ": messages to named receivers (\";\") are not sent here");
            return;
        }
        if (w.find('$') != std::string::npos) {
            host_.post("open: " + id + ": \"" + w + "\" has no value when the box is clicked");
            return;
        }
    }
    // Starts with one empty message and each separator opens another: "1, 2" gives two, and a
    // trailing comma leaves an empty one that is skipped below.
    std::vector<std::vector<t_atom>> messages(1);
    for (const auto& [w, separator] : words) {
        if (separator) {
            messages.emplace_back();
            continue;
        }
        std::vector<t_atom> atom = parse_atoms(w);
        // A word that does not parse to exactly one atom is sent as a single symbol of its whole
        // text.
        if (atom.size() != 1) {  // a quoted word with blanks is one symbol
            atom.resize(1);
            atom_setsym(&atom[0], gensym(w.c_str()));
        }
        messages.back().push_back(atom[0]);
    }
    for (auto& atoms : messages) {
        if (atoms.empty()) continue;
        std::string selector;
        // A leading symbol becomes the selector and is removed: "set 3" sends set with [3]; a lone
        // number sends "int" for a long, else "float"; several atoms led by a number send "list"
        // with all of them, e.g. "1 2".
        if (atoms[0].a_type == A_SYM) {
            selector = atoms[0].a_w.w_sym->s_name;
            atoms.erase(atoms.begin());
        } else if (atoms.size() == 1) {
            selector = atoms[0].a_type == A_LONG ? "int" : "float";
        } else {
            selector = "list";
        }
        // The same atoms go to each destination in turn.
        for (const Destination& d : box.destinations) host_.send(d.instance, d.inlet, selector, atoms);
    }
}

}  // namespace lyr::host
