#pragma once

#include <QMainWindow>

#include "model/myAnim.h"

namespace lumivane {

// The main window. It owns the project for the program's whole run.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    TmyProject& project() { return project_; }

private:
    TmyProject project_;
};

}  // namespace lumivane
