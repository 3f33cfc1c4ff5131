#pragma once
#include "platform/physics/bullet.hpp"

namespace sl {

// Bullet's sequential-impulse solver, its iterations over contact and
// friction rows done four floats at a time where the machine has SSE2 (the
// Bullet build we link does them one float at a time). Same rows, same
// order, same formulas; only the rounding of the sums may differ. Joints,
// rolling friction and the solver's other orders stay Bullet's own.
class ContactSolver : public btSequentialImpulseConstraintSolver {
protected:
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int body_count,
                                  btPersistentManifold** manifolds, int manifold_count, btTypedConstraint** constraints,
                                  int constraint_count, const btContactSolverInfo& info, btIDebugDraw* draw) override;
};

}  // namespace sl
