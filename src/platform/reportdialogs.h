#pragma once
// The viewer's dialogs: printing (printer, copies, pages) and the paper choice (paper, orientation, margins).
// Their controls carry object names (cboPrinter, spnCopies, cboPaper, optLandscape, spnTop, ...) for tests.
#include <QDialog>

class ActiveReport;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
class QSpinBox;

class PrintDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintDialog(int pageCount, QWidget* parent = nullptr);
    QString printer() const;
    int copies() const;
    int fromPage() const;  // 0: all pages
    int toPage() const;

private:
    QComboBox* m_printer;
    QSpinBox* m_copies;
    QRadioButton* m_pages;
    QSpinBox* m_from;
    QSpinBox* m_to;
};

class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PageSetupDialog(const ActiveReport* report, QWidget* parent = nullptr);
    // Writes the chosen paper, orientation and margins into the report.
    void apply(ActiveReport* report) const;

private:
    QComboBox* m_paper;
    QRadioButton* m_landscape;
    QDoubleSpinBox* m_top;
    QDoubleSpinBox* m_bottom;
    QDoubleSpinBox* m_left;
    QDoubleSpinBox* m_right;
};
