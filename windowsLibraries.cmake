# The libraries Debian has no MinGW build of, for the Windows build (tools/dev
# windows). Qt's own build installs the libpng and FreeType it carries
# inside QtGui, as static libraries with their headers: the programs use the
# same copies (their zlib is QtCore's). giflib comes from Debian's source,
# built by tools/dev into a prefix of LUMIVANE_MINGW_PREFIXES, and is found as
# usual.
set(LUMIVANE_QT_PREFIX ${QT6_INSTALL_PREFIX})
if(NOT LUMIVANE_QT_PREFIX)
    get_filename_component(LUMIVANE_QT_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)
endif()

# lumivane_bundled_library(TARGET NAME INCLUDES): TARGET stands for Qt's
# Qt6::NAME, whose headers are in include/INCLUDES.
function(lumivane_bundled_library target name includes)
    find_package(Qt6${name} REQUIRED CONFIG)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    target_link_libraries(${target} INTERFACE Qt6::${name} Qt6::Core)
    target_include_directories(${target} INTERFACE ${LUMIVANE_QT_PREFIX}/include/${includes})
endfunction()

lumivane_bundled_library(PNG::PNG BundledLibpng QtPng)
lumivane_bundled_library(Freetype::Freetype BundledFreetype QtFreetype)
