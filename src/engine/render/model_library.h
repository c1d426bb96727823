#pragma once

#include "engine/render/mesh.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Reads model files, each a composition of coloured shapes merged into one mesh, and keeps them once loaded.
///
/// A model file looks like this; `at` moves, `turn` rotates (Euler degrees, y then x then z), `scale`
/// scales, and a group passes its placement and colour on to what it holds:
///
///     <model>
///       <colour name="wall" value="#f4e3c1"/>
///       <box size="6 4 5" at="0 2 0" colour="wall"/>
///       <group at="0 4 2.5" turn="20 0 0" colour="#e85d5d">
///         <wedge size="6 0.6 2"/>
///       </group>
///       <use model="lamp" at="3.5 0 3"/>
///     </model>
///
/// Shapes: box (size), rounded (size, radius, segments), cylinder (radius or bottom and top, height,
/// sides), cone (radius, height, sides), sphere (radius, rings, sides), wedge (size), extrude (points
/// "x,y x,y ...", depth), quad (size "x z"). A misspelt shape, field or colour fails with file and line.
class ModelLibrary {
public:
    /// Models are read from `folder`/NAME.xml.
    explicit ModelLibrary(std::filesystem::path folder);

    /// The model NAME, read on first use; throws RenderLoadError.
    const Mesh& Get(std::string_view name);
    /// Builds a model from text; `file` names it in error messages.
    Mesh Parse(std::string_view text, const std::string& file);

private:
    std::filesystem::path folder_;
    std::map<std::string, Mesh, std::less<>> models_;
    std::vector<std::string> loading_;
};

} // namespace engine
