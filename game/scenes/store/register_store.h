#pragma once

namespace engine {
class Registry;
}

// The store "Store".
void registerStoreTypes(engine::Registry& r);
