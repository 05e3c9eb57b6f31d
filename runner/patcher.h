// Opening patcher files of the target host (its JSON format) in the embedded host.
//
// A patcher is a top-level "patcher" object with "boxes" and "lines". Every
// "newobj" box whose class a module folder holds becomes an instance, named after
// the box id; every "message" box becomes clickable; patchlines between those
// are wired; "p NAME" boxes are walked into, their boxes named "SUBPATCHER/ID".
// A line from the host's cycle~, sig~ or noise~ into a signal object becomes
// that object's audio source. Comments, user-interface boxes and the host's own
// objects are skipped and counted. Each problem (a class nobody knows, a constructor that gave nothing,
// a box whose inlet or outlet count is not the instance's, a line to an inlet
// or from an outlet that does not exist) is posted as one console line.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "embedded_host.h"

namespace lyr::host {

struct PatcherCounts {
    int objects = 0;      // instances created
    int messages = 0;     // clickable message boxes
    int lines = 0;        // lines wired (instance to instance, message box to instance)
    int subpatchers = 0;  // "p NAME" boxes walked into
    int skipped = 0;      // boxes and lines left out: comments, UI boxes, the host's own objects
    int problems = 0;     // console lines posted about the file
};

class Patcher {
public:
    explicit Patcher(Host& host) : host_(host) {}

    // Reads FILE and loads every class it names (the modules post their banners
    // here). A file that is not a patcher (bad JSON, no "patcher" object, a box
    // without id, a line to a box that is not there, nesting too deep) throws
    // HostError, and nothing is created.
    void read(const std::string& path);
    // Creates and wires what read() found. Box names stay taken for the session:
    // building a patcher whose names are taken throws HostError before creating.
    PatcherCounts build();
    PatcherCounts open(const std::string& path) {
        read(path);
        return build();
    }

    // Sends a message box's content to everything its outlet is wired to, in the
    // host's order (rightmost destination first); commas separate messages.
    // Content with "$" arguments or ";" is refused with a console line.
    void click(const std::string& id);

    // The ids of the clickable message boxes, in file order (subpatchers in place).
    const std::vector<std::string>& message_ids() const { return message_order_; }

    struct Box {
        std::string id;  // full name: "SUB/ID" inside a subpatcher
        std::string maxclass;
        std::string text;
        double x = 0;
        int numinlets = -1;  // as the file declares them, -1 when absent
        int numoutlets = -1;
    };
    struct Line {
        std::string from, to;  // full box names
        int outlet = 0, inlet = 0;
    };

private:
    struct Destination {
        std::string instance;
        int inlet = 0;
        double x = 0;  // the destination box's left edge: fan-out goes right to left
    };
    struct MessageBox {
        std::string text;
        std::vector<Destination> destinations;
    };

    Host& host_;
    std::vector<Box> boxes_;  // what read() found, for build()
    std::vector<Line> lines_;
    std::map<std::string, bool> loadable_;
    std::set<std::string> names_;  // box names of every patcher built in this session
    int subpatchers_ = 0;
    std::map<std::string, MessageBox> messages_;
    std::vector<std::string> message_order_;
    PatcherCounts counts_;
};

}  // namespace lyr::host
