#pragma once
// The about box: fixed texts and the maker data of the installation settings.
#include <QDialog>

class QLabel;
class QPushButton;

class frmbz_about : public QDialog {
    Q_OBJECT
public:
    explicit frmbz_about(QWidget* parent = nullptr);
    QLabel* lbledition;
    QPushButton* cmdqd;
};
