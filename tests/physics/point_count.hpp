#pragma once
#include "platform/physics/bullet.hpp"

namespace sl::test {

// How many contact points one of Bullet's pair tests reports.
struct PointCount : btDiscreteCollisionDetectorInterface::Result {
    int points = 0;
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar) override { ++points; }
};

}  // namespace sl::test
