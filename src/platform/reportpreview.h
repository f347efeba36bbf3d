#pragma once
// The preview window of a report: its toolbar (tools by position, captions set by the report) over the pages.
#include <QDialog>
#include <QList>

class ActiveReport;
class QAction;
class QComboBox;
class QScrollArea;
class QSpinBox;
class QToolBar;
class ReportPageView;

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(ActiveReport* report, QWidget* parent = nullptr);

    ActiveReport* report() const { return m_report; }
    int currentPage() const { return m_page; }
    void gotoPage(int page);
    bool multiPage() const { return m_multi; }
    double zoom() const { return m_zoom; }
    QToolBar* toolbar() const { return m_toolbar; }
    // The action of the tool at a position (null for separators and boxes).
    QAction* toolAction(int position) const;
    // The tool at a position is clicked: the report's handler, then the viewer's own work.
    void clickTool(int position);
    // A page drawn at a zoom (1.0: 96 pixels to the inch).
    QImage renderPage(int page, double zoom) const;

private:
    void buildToolbar();
    void doTool(int id);
    void setZoom(double z);
    void refresh();
    void printReport();

    ActiveReport* m_report;
    QToolBar* m_toolbar = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QScrollArea* m_scroll = nullptr;
    ReportPageView* m_view = nullptr;
    QList<QAction*> m_actions;  // by tool position
    int m_page = 1;
    bool m_multi = false;
    double m_zoom = 1.0;
    QList<int> m_back, m_forward;
};
