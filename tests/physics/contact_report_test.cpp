#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "physics_fixture.hpp"

using namespace sl;
using namespace sl::test;

namespace {

// Hides its own object on the first contact it hears of.
struct HideOnContact : Behaviour {
    int heard = 0;
    void on_collision_stay(const Collision&) override {
        ++heard;
        object().set_active(false);
    }
};

TEST_F(PhysicsTest, CarPartContactReportsTheCarOnBothSides) {
    Object& r = road();
    auto& road_log = r.add<ContactLog>();
    Object& c = car("car", Vec3(0, 0.7f, 0));
    auto& car_log = c.add<ContactLog>();
    Object& wheel = *c.child("wheel");
    auto& wheel_log = wheel.add<ContactLog>();
    e.run_steps(30);
    const std::int64_t now = e.time.fixed_step_count;

    // The road hears of each of the four wheels, each naming the car.
    std::vector<Object*> parts;
    for (const auto& h : road_log.hits) {
        if (h.step != now) continue;
        EXPECT_EQ(h.c.body_object, &c);
        EXPECT_EQ(h.c.rigidbody, c.get<RigidBody>());
        EXPECT_EQ(h.c.object->parent(), &c);
        EXPECT_EQ(h.c.collider->attached_rigidbody(), c.get<RigidBody>());
        ASSERT_FALSE(h.c.contacts.empty());
        EXPECT_LT(h.c.contacts[0].normal.y, -0.99f);  // from the wheel towards the road
        parts.push_back(h.c.object);
    }
    EXPECT_EQ(parts.size(), 4u);
    EXPECT_EQ(std::count(parts.begin(), parts.end(), &wheel), 1);

    // The car's object hears of the road once per touching wheel; the
    // wheel's own object hears only of its own contact.
    EXPECT_EQ(car_log.hits_in(now), 4);
    EXPECT_EQ(wheel_log.hits_in(now), 1);
    const Collision& seen = wheel_log.hits.back().c;
    EXPECT_EQ(seen.object, &r);
    EXPECT_EQ(seen.body_object, &r);
    EXPECT_EQ(seen.rigidbody, nullptr);
    ASSERT_FALSE(seen.contacts.empty());
    EXPECT_GT(seen.contacts[0].normal.y, 0.99f);  // from the road up to the wheel
    EXPECT_NEAR(seen.contacts[0].point.y, 0.0f, 0.05f);
}

TEST_F(PhysicsTest, TriggerStaysComeOncePerStepPerPairOnBothSides) {
    road();
    Object& gate = static_box("gate", Vec3(0, 1, 0), Vec3(6, 2, 1), true);
    auto& gate_log = gate.add<ContactLog>();
    Object& c = car("car", Vec3(0, 0.7f, -8));
    c.add<Driver>().per_step = Vec3(0, 0, 0.1f);
    auto& car_log = c.add<ContactLog>();
    e.run_steps(200);

    std::map<std::pair<std::int64_t, Collider*>, int> per_step;
    for (const auto& s : gate_log.stays) ++per_step[{s.step, s.other}];
    ASSERT_FALSE(per_step.empty());
    for (const auto& [key, n] : per_step) EXPECT_EQ(n, 1) << "step " << key.first;
    // All five parts of the car went through it.
    std::set<Collider*> parts;
    for (const auto& s : gate_log.stays) parts.insert(s.other);
    EXPECT_EQ(parts.size(), 5u);
    // The car heard the gate as many times as the gate heard the car.
    EXPECT_EQ(car_log.stays.size(), gate_log.stays.size());
    for (const auto& s : car_log.stays) EXPECT_EQ(s.other, gate.get<Collider>());
    // A trigger never pushes: the car kept its line and (less a little road
    // friction) its pace through the gate.
    EXPECT_NEAR(c.transform.position().z, -8 + 0.1f * 200, 0.15f);
    EXPECT_NEAR(c.transform.position().x, 0.0f, 0.01f);
    EXPECT_TRUE(car_log.hits.size() > 0);  // while it touched the road
}

TEST_F(PhysicsTest, TriggerOnACarFollowsItAndIgnoresItsOwnParts) {
    road();
    Object& sign = static_box("sign", Vec3(0, 3, 5), Vec3(4, 0.5f, 1));
    auto& sign_log = sign.add<ContactLog>();
    Object& c = car("car", Vec3(0, 0.7f, 0));
    c.add<Driver>().per_step = Vec3(0, 0, 0.1f);
    // A sensor reaching from the chassis up to the sign's height.
    Object& sensor = scene().create("sensor", &c);
    sensor.transform.set_local_position(Vec3(0, 1, 0));
    sensor.add<SphereCollider>(1.6f).set_trigger(true);
    auto& sensor_log = sensor.add<ContactLog>();
    e.run_steps(100);

    ASSERT_FALSE(sensor_log.stays.empty());
    for (const auto& s : sensor_log.stays) EXPECT_EQ(s.other, sign.get<Collider>());
    EXPECT_EQ(sign_log.stays.size(), sensor_log.stays.size());
    for (const auto& s : sign_log.stays) EXPECT_EQ(s.other, sensor.get<Collider>());
    EXPECT_TRUE(sign_log.hits.empty());
    // It came and went with the car: under the sign from about z = 2.9 to 7.1.
    EXPECT_GT(sensor_log.stays.front().step, 20);
    EXPECT_LT(sensor_log.stays.back().step, 80);
    EXPECT_NEAR(c.transform.position().z, 10.0f, 0.1f);
}

TEST_F(PhysicsTest, InactiveObjectsStopReportingAndComeBack) {
    road();
    Object& gate = static_box("gate", Vec3(0, 1, 0), Vec3(6, 2, 6), true);
    auto& gate_log = gate.add<ContactLog>();
    Object& c = car("car", Vec3(0, 0.7f, 0));
    auto& car_log = c.add<ContactLog>();
    e.run_steps(5);
    ASSERT_EQ(gate_log.stays.back().step, e.time.fixed_step_count);

    c.set_active(false);
    const std::size_t stays = gate_log.stays.size();
    const std::size_t hits = car_log.hits.size();
    e.run_steps(10);
    EXPECT_EQ(gate_log.stays.size(), stays);
    EXPECT_EQ(car_log.hits.size(), hits);

    c.set_active(true);
    e.run_steps(3);
    EXPECT_EQ(gate_log.stays.back().step, e.time.fixed_step_count);
    EXPECT_EQ(car_log.hits.back().step, e.time.fixed_step_count);

    // Hiding one wheel takes only that part out.
    c.child("wheel")->set_active(false);
    e.run_steps(3);
    const std::int64_t now = e.time.fixed_step_count;
    int wheel_stays = 0;
    for (const auto& s : gate_log.stays) wheel_stays += s.step == now;
    EXPECT_EQ(wheel_stays, 4);
}

TEST_F(PhysicsTest, ObjectHiddenDuringAStepStopsReportingAtOnce) {
    road();
    Object& a = box_body("a", Vec3(0, 0.5f, 0));
    auto& hider = a.add<HideOnContact>();
    Object& b = box_body("b", Vec3(0.9f, 0.5f, 0));
    auto& b_log = b.add<ContactLog>();
    e.run_steps(3);
    // a heard one contact (the first pair it was in) and then went away: b
    // never hears of it, and nothing hears of a again.
    EXPECT_EQ(hider.heard, 1);
    for (const auto& h : b_log.hits) EXPECT_NE(h.c.object, &a);
}

TEST_F(PhysicsTest, DestroyedObjectsStopReporting) {
    road();
    Object& gate = static_box("gate", Vec3(0, 1, 0), Vec3(6, 2, 6), true);
    Object& c = car("car", Vec3(0, 0.7f, 0));
    auto& car_log = c.add<ContactLog>();
    e.run_steps(3);
    ASSERT_FALSE(car_log.stays.empty());
    ASSERT_FALSE(car_log.hits.empty());
    scene().destroy(gate);
    const std::size_t before = car_log.stays.size();
    e.run_steps(5);
    EXPECT_EQ(car_log.stays.size(), before);
    ASSERT_FALSE(car_log.hits.empty());
    EXPECT_EQ(car_log.hits.back().step, e.time.fixed_step_count);  // the road is still there
}

}  // namespace
