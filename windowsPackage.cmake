# The Windows program folder (tools/dev windows): lumivane.exe and
# lumivane-cli.exe with the toolkit's DLLs and plugins, the compiler's
# run-time DLLs and the "fonts" folder, all side by side. The build folder is
# laid out the same way, so the built programs and the tests start there as
# they are; cpack makes Lumivane-VERSION-setup.exe (NSIS) and
# Lumivane-VERSION-windows.zip of the installed folder.

# The compiler's run-time DLLs, which Qt's DLLs and the programs share.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}")
        find_file(path_${dll} ${dll} PATHS /usr/x86_64-w64-mingw32/lib NO_DEFAULT_PATH REQUIRED)
        set(path ${path_${dll}})
    endif()
    list(APPEND LUMIVANE_WINDOWS_DLLS ${path})
endforeach()
foreach(module Core Gui Widgets)
    list(APPEND LUMIVANE_WINDOWS_DLLS ${LUMIVANE_QT_PREFIX}/bin/Qt6${module}.dll)
endforeach()
# The window system and, for scripts that run without a display, the
# offscreen platform; the Windows styles; the picture formats Qt reads.
set(LUMIVANE_WINDOWS_PLUGINS
    platforms/qwindows.dll platforms/qoffscreen.dll
    styles/qwindowsvistastyle.dll
    imageformats/qgif.dll imageformats/qico.dll imageformats/qjpeg.dll)

# Copied into the build folder without their symbols (the compiler's
# libstdc++ alone would be 24 MB), and installed from there.
set(stage_commands)
foreach(dll ${LUMIVANE_WINDOWS_DLLS})
    get_filename_component(name ${dll} NAME)
    list(APPEND stage_commands
        COMMAND ${CMAKE_COMMAND} -E copy ${dll} ${CMAKE_BINARY_DIR}/${name}
        COMMAND ${CMAKE_STRIP} --strip-unneeded ${CMAKE_BINARY_DIR}/${name})
    install(FILES ${CMAKE_BINARY_DIR}/${name} DESTINATION .)
endforeach()
foreach(plugin ${LUMIVANE_WINDOWS_PLUGINS})
    get_filename_component(folder ${plugin} DIRECTORY)
    list(APPEND stage_commands
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/${folder}
        COMMAND ${CMAKE_COMMAND} -E copy ${LUMIVANE_QT_PREFIX}/plugins/${plugin} ${CMAKE_BINARY_DIR}/${plugin}
        COMMAND ${CMAKE_STRIP} --strip-unneeded ${CMAKE_BINARY_DIR}/${plugin})
    install(FILES ${CMAKE_BINARY_DIR}/${plugin} DESTINATION ${folder})
endforeach()
# The test programs start from the build folder too (their DLL path names
# it), and QtTest is theirs alone.
if(LUMIVANE_BUILD_TESTS)
    list(APPEND stage_commands
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${LUMIVANE_QT_PREFIX}/bin/Qt6Test.dll ${CMAKE_BINARY_DIR})
endif()
add_custom_target(lumivane_windows_runtime ALL ${stage_commands} COMMENT "Copying the toolkit's DLLs and plugins")
add_dependencies(lumivane lumivane_windows_runtime)
add_dependencies(lumivane-cli lumivane_windows_runtime)

install(DIRECTORY fonts/ DESTINATION fonts FILES_MATCHING PATTERN "*.fnt")
install(FILES fonts/README.md DESTINATION . RENAME fonts.md)

# The installer and the zip.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME Lumivane)
set(CPACK_PACKAGE_VENDOR "Lumivane")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for monochrome LED matrix signs")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Lumivane)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Lumivane)
set(CPACK_STRIP_FILES ON)
# The Start-menu entry.
set(CPACK_PACKAGE_EXECUTABLES lumivane Lumivane)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_DISPLAY_NAME Lumivane)
set(CPACK_NSIS_PACKAGE_NAME Lumivane)
set(CPACK_NSIS_INSTALLED_ICON_NAME lumivane.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# A 64-bit installer for the 64-bit programs, in "Program Files".
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# Display files open in the editor: the type Lumivane.DisplayFile, for the
# user or for all users as the installer was started.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS [=[
  WriteRegStr SHCTX "Software\Classes\.gdf" "" "Lumivane.DisplayFile"
  WriteRegStr SHCTX "Software\Classes\Lumivane.DisplayFile" "" "Graphics Display File"
  WriteRegStr SHCTX "Software\Classes\Lumivane.DisplayFile\DefaultIcon" "" "$INSTDIR\lumivane.exe,0"
  WriteRegStr SHCTX "Software\Classes\Lumivane.DisplayFile\shell\open\command" "" '"$INSTDIR\lumivane.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
]=])
# The extension is given back only when it is still ours.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [=[
  ReadRegStr $0 SHCTX "Software\Classes\.gdf" ""
  StrCmp $0 "Lumivane.DisplayFile" 0 +2
  DeleteRegKey SHCTX "Software\Classes\.gdf"
  DeleteRegKey SHCTX "Software\Classes\Lumivane.DisplayFile"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
]=])
# Lumivane-VERSION-setup.exe and Lumivane-VERSION-windows.zip.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackFileNames.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE} "
if(CPACK_GENERATOR STREQUAL \"NSIS\")
    set(CPACK_PACKAGE_FILE_NAME \"Lumivane-${PROJECT_VERSION}-setup\")
else()
    set(CPACK_PACKAGE_FILE_NAME \"Lumivane-${PROJECT_VERSION}-windows\")
endif()
")
include(CPack)
