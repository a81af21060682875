// The colour customisation screen.
#pragma once
#include <functional>
#include <string>

namespace rq {

// Asked before the colour file is replaced, with its path and the file's
// text before and after; false when the change must not go ahead (it has
// said why).
using ColourSaveCheck =
    std::function<bool(const std::string& path, const std::string& before, const std::string& after)>;

void CustomizeColors(const ColourSaveCheck& beforeSave);

}  // namespace rq
