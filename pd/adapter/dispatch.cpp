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
    const lyr::rules::Route r = lyr::rules::route(selector->s_name, count, atoms, *c);
    if (r.binding) {
        if (!lyr::rules::call(instance->record, *r.binding, gensym(r.selector), r.count, atoms))
            report(instance, lyr::rules::too_long(c->name, r.selector, count));
    } else if (r.attribute) {
        lyr::rules::set_attribute(instance->record, *c->find_attr(selector->s_name), count, atoms);
    } else {
        report(instance, c->name + ": doesn't understand \"" + selector->s_name + "\"");
    }
    instance->current_inlet = previous;
}

}  // namespace lyr::pd_adapter
