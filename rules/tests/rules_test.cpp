// The rules alone, linked with nothing of a host but the two things a host
// supplies: its symbol table and its console.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "class_records.h"

using namespace hostapi;

namespace {

std::vector<std::string> console;

}  // namespace

void lyr::rules::console_line(const char* text) { console.emplace_back(text); }

t_symbol* hostapi::gensym(const char* text) {
    static std::map<std::string, std::unique_ptr<t_symbol>> table;
    auto& slot = table[text];
    if (!slot) slot = std::make_unique<t_symbol>(t_symbol{table.find(text)->first.c_str()});
    return slot.get();
}

namespace {

// Every host reads a clock's delay through this rule; NaN once meant a due time no
// comparison could pass in one host while the other fired it at once.
TEST(ClockDelay, NaNAndNegativeAreZeroOthersStand) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double in, out;
    } cases[] = {{std::nan(""), 0}, {-1, 0}, {-inf, 0}, {-0.0, -0.0}, {0, 0}, {2.5, 2.5}, {inf, inf}};
    for (const auto& c : cases) EXPECT_EQ(lyr::rules::clock_delay_ms(c.in), c.out) << c.in;
}

struct Record {
    t_object header;
    long gain;
    float ratio;
};

TEST(ClassRules, AttributesKeepPropertiesAndAnswerOnlyAsAttributes) {
    t_class* c = class_new("rules.test", nullptr, nullptr, sizeof(Record), nullptr, A_GIMME, 0);
    ASSERT_EQ(c->new_types, std::vector<short>{A_GIMME});
    // A missing type is a long, as the host's own default.
    t_object* gain = attr_offset_new("gain", nullptr, 0, nullptr, nullptr, offsetof(Record, gain));
    ASSERT_EQ(class_addattr(c, gain), MAX_ERR_NONE);
    EXPECT_STREQ(c->find_attr("gain")->type->s_name, "long");
    attr_addfilter_clip(gain, 0, 10, 1, 1);
    EXPECT_EQ(class_attr_addattr_format(c, "gain", "label", gensym("symbol"), 0, "s", nullptr), MAX_ERR_NONE);
    EXPECT_EQ(class_attr_addattr_parse(c, "gain", "label", gensym("symbol"), 0, "Gain"), MAX_ERR_NONE);
    EXPECT_EQ(class_attr_addattr_parse(c, "nothing", "label", gensym("symbol"), 0, "x"), MAX_ERR_GENERIC);
    ASSERT_EQ(c->find_attr("gain")->properties.size(), 1u);
    EXPECT_EQ(c->find_attr("gain")->properties[0].text, "Gain");

    EXPECT_EQ(object_method(gain, gensym("getname")), gensym("gain"));
    console.clear();
    int not_a_handle[4] = {};
    EXPECT_EQ(object_method(not_a_handle, gensym("getname")), nullptr);
    EXPECT_EQ(console, std::vector<std::string>{"object_method: \"getname\" is not understood here"});
    EXPECT_EQ(attr_addfilter_clip(not_a_handle, 0, 1, 1, 1), MAX_ERR_GENERIC);

    Record r{};
    r.header.o_class = c;
    t_atom args[4];
    atom_setsym(args, gensym("@gain"));
    atom_setlong(args + 1, 99);
    atom_setsym(args + 2, gensym("@nothing"));
    atom_setlong(args + 3, 1);
    console.clear();
    attr_args_process(&r, 4, args);
    EXPECT_EQ(r.gain, 10);
    EXPECT_EQ(console, std::vector<std::string>{"rules.test: no attribute \"nothing\""});
}

TEST(ClassRules, MethodsWithArgumentCodesNoHostTakesAreRefused) {
    t_class* c = class_new("rules.methods", nullptr, nullptr, 0, nullptr, 0);
    console.clear();
    EXPECT_EQ(class_addmethod(c, nullptr, "two", A_LONG, A_LONG, 0), MAX_ERR_GENERIC);
    EXPECT_EQ(class_addmethod(c, nullptr, "dsp", A_CANT, 0), MAX_ERR_NONE);
    EXPECT_EQ(class_addmethod(nullptr, nullptr, "x", 0), MAX_ERR_GENERIC);
    EXPECT_EQ(console.size(), 1u);
    EXPECT_NE(c->find("dsp"), nullptr);
    EXPECT_EQ(c->callable("dsp"), nullptr);  // private: no message reaches it
}

TEST(Console, PostFormatsLikePrintf) {
    console.clear();
    post("%s has %d %s", "x", 3, "lines");
    const std::string longer(5000, 'a');  // no fixed-size buffer cuts a line short
    post("%s.", longer.c_str());
    ASSERT_EQ(console.size(), 2u);
    EXPECT_EQ(console[0], "x has 3 lines");
    EXPECT_EQ(console[1], longer + ".");
}

}  // namespace
