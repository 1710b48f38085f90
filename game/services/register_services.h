#pragma once

namespace engine {
class Registry;
}

// The behaviours of the outside services (advertising, sharing, the
// cross-promotion banner, reminders) with their public fields and bindable
// methods, for scene and template files and the driver.
void registerServicesTypes(engine::Registry& registry);
