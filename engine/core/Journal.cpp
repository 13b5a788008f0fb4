#include "engine/core/Journal.h"

namespace engine::journal {
namespace {
uint64_t gSeq = 0;
int64_t gFrame = 0;
}  // namespace

uint64_t nextSeq() {
    return ++gSeq;
}
int64_t frame() {
    return gFrame;
}
void setFrame(int64_t frame) {
    gFrame = frame;
}
}  // namespace engine::journal
