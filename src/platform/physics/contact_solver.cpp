/*
 * Runs one round of Bullet's contact solving with SSE2. Contact rows come first, then friction
 * rows; solving a row updates the speed changes in the solver's body pool, so later rows see what
 * earlier ones did. A row also keeps its total impulse, which carries over to the next round and
 * from which friction takes its bounds. Rounds with other kinds of rows or orders, and builds
 * without SSE2, go to the base class.
 */
#include "platform/physics/contact_solver.hpp"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sl {
#if defined(__SSE2__)
namespace {

__m128 load(const btVector3& v) { return _mm_loadu_ps(v.m_floats); }

// How fast the row's two sides already move apart along it from this
// solve's impulses: the sum of both bodies' linear and angular parts.
btScalar row_speed(const btSolverBody& a, const btSolverBody& b, const btSolverConstraint& c) {
    __m128 s = _mm_mul_ps(load(c.m_contactNormal1), load(a.m_deltaLinearVelocity));
    s = _mm_add_ps(s, _mm_mul_ps(load(c.m_relpos1CrossNormal), load(a.m_deltaAngularVelocity)));
    s = _mm_add_ps(s, _mm_mul_ps(load(c.m_contactNormal2), load(b.m_deltaLinearVelocity)));
    s = _mm_add_ps(s, _mm_mul_ps(load(c.m_relpos2CrossNormal), load(b.m_deltaAngularVelocity)));
    // The lanes are added up only once the four products are summed; the fourth is padding and
    // stays out of the result.
    const __m128 y = _mm_shuffle_ps(s, s, _MM_SHUFFLE(1, 1, 1, 1));
    const __m128 z = _mm_shuffle_ps(s, s, _MM_SHUFFLE(2, 2, 2, 2));
    return _mm_cvtss_f32(_mm_add_ss(_mm_add_ss(s, y), z));
}

// An impulse along the row on one side (none on the fixed body).
void apply(btSolverBody& body, const btVector3& normal, const btVector3& angular, btScalar impulse) {
    if (!body.m_originalBody) return;
    const __m128 i = _mm_set1_ps(impulse);
    // Inverse mass and factor work per axis, so a factor of 0 keeps the impulse from moving the
    // body along that axis.
    const __m128 linear = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(load(normal), load(body.m_invMass)), i),
                                     load(body.m_linearFactor));
    _mm_storeu_ps(body.m_deltaLinearVelocity.m_floats, _mm_add_ps(load(body.m_deltaLinearVelocity), linear));
    const __m128 turn = _mm_mul_ps(load(angular), _mm_mul_ps(i, load(body.m_angularFactor)));
    _mm_storeu_ps(body.m_deltaAngularVelocity.m_floats, _mm_add_ps(load(body.m_deltaAngularVelocity), turn));
}

// One row kept between its limits; gives the change of speed it made.
btScalar solve_row(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c, bool upper_limit) {
    // m_rhs is already an impulse; m_cfm softens the row by taking off a share of what it has
    // applied so far.
    btScalar delta = c.m_rhs - btScalar(c.m_appliedImpulse) * c.m_cfm;
    delta -= row_speed(a, b, c) * c.m_jacDiagABInv;
    const btScalar sum = btScalar(c.m_appliedImpulse) + delta;
    // The limits hold for the total over all rounds, so a later round may take back part of an
    // earlier push. With a lower limit of 0, 2 applied and a delta of -3, the total stops at 0 and
    // delta becomes -2.
    if (sum < c.m_lowerLimit) {
        delta = c.m_lowerLimit - c.m_appliedImpulse;
        c.m_appliedImpulse = c.m_lowerLimit;
    } else if (upper_limit && sum > c.m_upperLimit) {
        delta = c.m_upperLimit - c.m_appliedImpulse;
        c.m_appliedImpulse = c.m_upperLimit;
    } else {
        c.m_appliedImpulse = sum;
    }
    apply(a, c.m_contactNormal1, c.m_angularComponentA, delta);
    apply(b, c.m_contactNormal2, c.m_angularComponentB, delta);
    return delta / c.m_jacDiagABInv;
}

}  // namespace
#endif

btScalar ContactSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int body_count,
                                             btPersistentManifold** manifolds, int manifold_count,
                                             btTypedConstraint** constraints, int constraint_count,
                                             const btContactSolverInfo& info, btIDebugDraw* draw) {
#if defined(__SSE2__)
    // The loops below handle only contact and friction rows in their stored order; a joint, a
    // rolling friction row or either of these modes sends the whole round to Bullet.
    const bool plain = constraint_count == 0 && m_tmpSolverNonContactConstraintPool.size() == 0 &&
                       m_tmpSolverContactRollingFrictionConstraintPool.size() == 0 &&
                       !(info.m_solverMode & (SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS));
    if (plain) {
        btScalar residual = 0;
        // Past the set number of rounds the rows are left as they stand, and 0 reports no change.
        if (iteration >= info.m_numIterations) return residual;
        for (int j = 0; j < m_tmpSolverContactConstraintPool.size(); ++j) {
            const btSolverConstraint& c = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]];
            const btScalar r = solve_row(m_tmpSolverBodyPool[c.m_solverBodyIdA], m_tmpSolverBodyPool[c.m_solverBodyIdB], c,
                                         false);
            residual = std::max(residual, r * r);
        }
        // Friction after all contacts, bounded by what its contact pushes.
        for (int j = 0; j < m_tmpSolverContactFrictionConstraintPool.size(); ++j) {
            btSolverConstraint& c = m_tmpSolverContactFrictionConstraintPool[m_orderFrictionConstraintPool[j]];
            const btScalar pushed = m_tmpSolverContactConstraintPool[c.m_frictionIndex].m_appliedImpulse;
            if (!(pushed > 0)) continue;
            // Set anew each round, as the contact's total may have changed: friction 0.5 and a
            // push of 4 give limits of -2 and 2.
            c.m_lowerLimit = -(c.m_friction * pushed);
            c.m_upperLimit = c.m_friction * pushed;
            const btScalar r = solve_row(m_tmpSolverBodyPool[c.m_solverBodyIdA], m_tmpSolverBodyPool[c.m_solverBodyIdB], c,
                                         true);
            residual = std::max(residual, r * r);
        }
        // The largest squared change of speed, which Bullet compares with its threshold to stop
        // early.
        return residual;
    }
#endif
    return btSequentialImpulseConstraintSolver::solveSingleIteration(iteration, bodies, body_count, manifolds,
                                                                     manifold_count, constraints, constraint_count, info,
                                                                     draw);
}

}  // namespace sl
