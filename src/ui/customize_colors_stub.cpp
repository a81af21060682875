// Placeholder entry point; replaced by the real procedure.
#include "ui/customize_colors.h"
namespace rq {
void CustomizeColors() {}
}  // namespace rq
