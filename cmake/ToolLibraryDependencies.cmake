# libpng and zlib for the screenshot, as the imported target ToolLibrary::png: their static
# archives for the programs, which carry every library they use; a shared library, which
# cannot hold libpng's archive (it is not position independent), links the system's shared
# libpng instead.
if(NOT TARGET ToolLibrary::png)
  find_library(TOOL_LIBRARY_PNG_ARCHIVE NAMES libpng16.a libpng.a REQUIRED)
  find_library(TOOL_LIBRARY_ZLIB_ARCHIVE NAMES libz.a REQUIRED)
  find_path(TOOL_LIBRARY_PNG_INCLUDE png.h REQUIRED)
  add_library(ToolLibrary::zlib_archive STATIC IMPORTED GLOBAL)
  set_target_properties(ToolLibrary::zlib_archive PROPERTIES
    IMPORTED_LOCATION "${TOOL_LIBRARY_ZLIB_ARCHIVE}")
  add_library(ToolLibrary::png_archive STATIC IMPORTED GLOBAL)
  set_target_properties(ToolLibrary::png_archive PROPERTIES
    IMPORTED_LOCATION "${TOOL_LIBRARY_PNG_ARCHIVE}"
    INTERFACE_LINK_LIBRARIES "ToolLibrary::zlib_archive;m")
  add_library(ToolLibrary::png INTERFACE IMPORTED GLOBAL)
  set_target_properties(ToolLibrary::png PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${TOOL_LIBRARY_PNG_INCLUDE}")
  if(BUILD_SHARED_LIBS)
    find_package(PNG REQUIRED)
    # The target being linked decides: a shared library takes the shared libpng.
    set_target_properties(ToolLibrary::png PROPERTIES INTERFACE_LINK_LIBRARIES
      "$<IF:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>,PNG::PNG,ToolLibrary::png_archive>")
  else()
    set_target_properties(ToolLibrary::png PROPERTIES
      INTERFACE_LINK_LIBRARIES ToolLibrary::png_archive)
  endif()
endif()
