#pragma once

namespace engine {
class Registry;
}

// The gallery scene's controller, with the fields and methods its buttons and scripts reach.
void registerGalleryTypes(engine::Registry& registry);
