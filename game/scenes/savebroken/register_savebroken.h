#pragma once

namespace engine {
class Registry;
}

// The unreadable-save panel "savebroken": its controller, and the gate that sends every scene
// load of the run to it while the saved record cannot be read.
void registerSavebrokenTypes(engine::Registry& r);
