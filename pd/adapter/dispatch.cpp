// Messages from Pd to a binding, by the rules every host here follows.
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "pd_bridge.h"
#include "pd_records.h"

namespace lyr::pd_adapter {

using namespace hostapi;

namespace {

void report(Instance* instance, const std::string& text) { pd::error_line(instance->wrapper, text.c_str()); }

}  // namespace

void receive(Instance* instance, long inlet, t_symbol* selector, long count, const t_atom* atoms) {
    if (!instance || !instance->record) return;
    const t_class* c = instance->cls;
    const long previous = std::exchange(instance->current_inlet, inlet);
    for (auto* p : instance->proxies)
        if (p->number == inlet && p->stuffloc && !p->released) *p->stuffloc = inlet;

    // Pd has only floats: a number comes as "float", which goes to "float" where there is one, else to "int".
    const std::string failure = lyr::rules::deliver(instance->record, *c, selector, count, atoms);
    if (!failure.empty()) report(instance, failure);
    instance->current_inlet = previous;
}

}  // namespace lyr::pd_adapter
