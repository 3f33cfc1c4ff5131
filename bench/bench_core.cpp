/*
 * Times two core paths of the engine: a fixed step over 1,000 scripted objects, and a message sent
 * by name to one behaviour. Each benchmark fills the scene of its own engine before the timed
 * loop, so creation is not measured.
 */
#include <benchmark/benchmark.h>

#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"

namespace {
// A script with a little work per step, as the game's counters do.
struct Counter : sl::Behaviour {
    int steps = 0;
    float speed = 0;
    void fixed_update() override {
        ++steps;
        // Settles towards 0.1, where 0.1 * 0.99 + 0.001 gives 0.1 again, so the value stays
        // bounded however long the run.
        speed = speed * 0.99f + 0.001f;
        transform().translate(sl::Vec3(0, 0, speed));
    }
};

void BM_FixedStep1000Behaviours(benchmark::State& state) {
    sl::Engine e;
    for (int i = 0; i < 1000; ++i) e.scene().create("obj" + std::to_string(i)).add<Counter>();
    e.fixed_step();  // creation steps
    for (auto _ : state) e.fixed_step();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FixedStep1000Behaviours);

void BM_SendMessage(benchmark::State& state) {
    sl::Engine e;
    struct Receiver : sl::Behaviour {
        float v = 0;
        void set_value(float x) { v = x; }
        const sl::MessageTable& messages() const override {
            // Static, so the table is built on the first call and reused afterwards.
            static const sl::MessageTable t{{"set_value", &Receiver::set_value}};
            return t;
        }
    };
    sl::Object& o = e.scene().create("gui");
    o.add<Receiver>();
    for (auto _ : state) o.send("set_value", 3);
}
BENCHMARK(BM_SendMessage);
}  // namespace
