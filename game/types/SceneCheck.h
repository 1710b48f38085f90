#pragma once
#include <string>
#include <vector>

namespace engine {
class Registry;
class Resources;
}  // namespace engine

// Checks every scene ("scenes/*.json") and template ("Prefab/*.json", "Prefabs/*.json") file
// under the roots of `resources` the way the scene loader reads it, without waking anything:
// - the file parses (within the loader's nesting limit, no key given twice);
// - every object uses only the keys an object has, each holding a value of its kind;
// - every component type is registered and can be made;
// - every field a component sets is one of its type's (or its bases'), and the value decodes;
//   object references are looked up among the file's own objects, as the loader does first;
// - every sprite, clip and template the values name resolves.
// Sprites and clips decode through the current context's renderer and audio, so this runs in an
// engine host whose registry holds the game's types.
// Answers one line per problem, "FILE:LINE:COLUMN: object path: what" with the column counted
// in bytes from 1; empty when all is well.
std::vector<std::string> CheckSceneFiles(const engine::Registry& registry,
                                         engine::Resources& resources);
