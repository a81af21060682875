// The colour customisation screen.
#pragma once

namespace rq {

void CustomizeColors();

}  // namespace rq
