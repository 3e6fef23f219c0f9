# Precompiled headers: the outside headers that most files of a target
# include (GoogleTest, the Qt widgets), parsed once for the target instead of
# once for each of its files, when files are compiled one by one. Only
# outside headers belong here, so that a change to the project's own headers
# never rebuilds them.
#   lumivane_precompile(TARGET PART...), PART one of STD QT_CORE QT_GUI
#   QT_WIDGETS QT_TEST GTEST
set(LUMIVANE_PCH_STD
    <algorithm> <array> <cstdint> <filesystem> <functional> <map> <memory> <optional> <string> <vector>)
set(LUMIVANE_PCH_QT_CORE
    <QByteArray> <QDir> <QFile> <QFileInfo> <QList> <QObject> <QSettings> <QString> <QStringList> <QTemporaryDir> <QTimer>)
set(LUMIVANE_PCH_QT_GUI
    <QColor> <QImage> <QPainter> <QUndoStack>)
set(LUMIVANE_PCH_QT_WIDGETS
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QHeaderView> <QKeyEvent>
    <QLabel> <QLineEdit> <QListWidget> <QMainWindow> <QMenu> <QMouseEvent> <QPushButton> <QToolBar> <QToolButton>
    <QVBoxLayout> <QWidget>)
set(LUMIVANE_PCH_QT_TEST
    <QSignalSpy> <QTest>)
set(LUMIVANE_PCH_GTEST
    <gtest/gtest.h>)

function(lumivane_precompile target)
    # A batch of files reads the headers once anyway: there a precompiled
    # header saves less than building it costs.
    if(LUMIVANE_UNITY)
        return()
    endif()
    set(headers)
    foreach(part ${ARGN})
        list(APPEND headers ${LUMIVANE_PCH_${part}})
    endforeach()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# ccache caches the compiles that use a precompiled header only when told to
# overlook the header's defines and time stamps (it is built just before).
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
