/*
 * Starts the collider chain with an accept-all sentinel, so AddCollider can append without a case
 * for an empty chain.
 */
#include "engine/txWorld.h"

#include "engine/txcSimple.h"

txWorld::txWorld(txErrorFile* log_) : log(log_) {
    collidersFirst = new txcSimple;
    collidersLast = collidersFirst;
}

txWorld::~txWorld() {
    delete collidersFirst;
}

void txWorld::AddCollider(txcSimple* collider) {
    collider->prev = collidersLast;
    collidersLast->next = collider;
    collidersLast = collider;
}
