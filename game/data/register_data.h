#pragma once

namespace engine {
class Registry;
}

// The data root as a type that lives outside the scene: the driver can load a fresh copy of the
// saved progress ("MyLoad"), store one ("MySave") and read the master tables, each record written
// as a JSON object of its fields.
void registerDataTypes(engine::Registry& registry);
