/*
 * Keeps one process-wide pointer to the current context, without owning it.
 */
#include "engine/core/context.h"

namespace engine {

namespace {
Context* g_current = nullptr;
}

Context* Context::current() { return g_current; }
void Context::makeCurrent(Context* context) { g_current = context; }

}  // namespace engine
