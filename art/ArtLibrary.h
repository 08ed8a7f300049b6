#pragma once

namespace art {

// Registers every procedural sprite kind with the engine's sprite registry.
class ArtLibrary {
  public:
    static void RegisterAll();
};

}  // namespace art
