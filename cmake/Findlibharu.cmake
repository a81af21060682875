# libharu, the PDF writer: its header and library file.
# Sets libharu_FOUND, LIBHARU_INCLUDE_DIR and LIBHARU_LIBRARY.
find_path(LIBHARU_INCLUDE_DIR hpdf.h)
find_library(LIBHARU_LIBRARY NAMES hpdf)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(libharu REQUIRED_VARS LIBHARU_LIBRARY LIBHARU_INCLUDE_DIR)
mark_as_advanced(LIBHARU_INCLUDE_DIR LIBHARU_LIBRARY)
