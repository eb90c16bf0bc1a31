#include "model/MemoryPrediction.h"

#include "model/ModelMemoryLimit.h"

MemoryPrediction::MemoryPrediction() : limit(modelMemoryLimit()) {}

bool MemoryPrediction::add(uint64_t count, uint64_t bytesEach) {
    // Saturates rather than wraps, so a sum past 2^64 still reads as too much.
    const uint64_t added = bytesEach != 0 && count > UINT64_MAX / bytesEach ? UINT64_MAX : count * bytesEach;
    total = added > UINT64_MAX - total ? UINT64_MAX : total + added;
    return withinLimit();
}
