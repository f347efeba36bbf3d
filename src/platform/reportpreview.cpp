#include "platform/reportpreview.h"

#include <QPaintEvent>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/modal.h"
#include "platform/report.h"
#include "platform/reportdialogs.h"

namespace {
const double kZooms[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
const int kGap = 16;  // pixels around and between pages
double pixelsPerTwip(double zoom)
{
    return zoom * 96.0 / 1440.0;
}
}  // namespace

// The pages at the preview's zoom: the current one, or all of them two abreast.
class ReportPageView : public QWidget {
public:
    ReportPageView(ActiveReport* r, ReportPreview* p) : m_report(r), m_preview(p) {}

    QSize pageSize() const
    {
        const QSizeF tw = m_report->pageSizeTwips() * pixelsPerTwip(m_preview->zoom());
        return QSize(int(tw.width()), int(tw.height()));
    }
    QList<int> pagesShown() const
    {
        QList<int> out;
        if (!m_preview->multiPage())
            out << m_preview->currentPage();
        else
            for (int i = 1; i <= m_report->pageCount(); ++i) out << i;
        return out;
    }
    QPoint pageOrigin(int index) const
    {
        const QSize s = pageSize();
        const int cols = m_preview->multiPage() ? 2 : 1;
        return QPoint(kGap + (index % cols) * (s.width() + kGap), kGap + (index / cols) * (s.height() + kGap));
    }
    QSize sizeHint() const override
    {
        const QSize s = pageSize();
        const int n = int(pagesShown().size()), cols = m_preview->multiPage() ? 2 : 1;
        const int rows = (n + cols - 1) / cols;
        return QSize(kGap + cols * (s.width() + kGap), kGap + rows * (s.height() + kGap));
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        const QList<int> pages = pagesShown();
        const QSize s = pageSize();
        const double scale = pixelsPerTwip(m_preview->zoom());
        for (int i = 0; i < pages.size(); ++i) {
            const QRect r(pageOrigin(i), s);
            if (!r.intersects(e->rect())) continue;
            p.fillRect(r.translated(3, 3), QColor(0x40, 0x40, 0x40));
            p.fillRect(r, Qt::white);
            p.save();
            p.setClipRect(r);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.translate(r.topLeft());
            p.scale(scale, scale);
            m_report->paintPage(p, pages[i]);
            p.restore();
        }
    }

private:
    ActiveReport* m_report;
    ReportPreview* m_preview;
};

ReportPreview::ReportPreview(ActiveReport* report, QWidget* parent) : QDialog(parent), m_report(report)
{
    setObjectName("rptPreview");
    setWindowTitle(report->Caption.isEmpty() ? QStringLiteral("打印预览") : report->Caption);
    // Pages read best on the whole screen; the modal preview never minimises, which would leave the program
    // waiting behind nothing.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName("Toolbar");
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_view = new ReportPageView(report, this);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(m_toolbar);
    l->addWidget(m_scroll, 1);
    buildToolbar();
    m_toolbar->setVisible(report->ToolbarVisible);
    connect(report, &ActiveReport::restarted, this, [this] {
        m_back.clear();
        m_forward.clear();
        m_page = 1;
        refresh();
    });
    resize(960, 720);
    refresh();
}

void ReportPreview::buildToolbar()
{
    for (int i = 0; i < m_report->Toolbar.count(); ++i) {
        const ReportTool& t = m_report->Toolbar.Tools(i);
        QAction* a = nullptr;
        if (t.separator) {
            // No separator at the start or twice in a row where the tools between them are switched off.
            QAction* last = nullptr;
            for (QAction* a : m_toolbar->actions())
                if (a->isVisible()) last = a;
            if (t.Visible && last && !last->isSeparator()) m_toolbar->addSeparator();
        } else if (t.id == ReportTool::Zoom) {
            m_zoomBox = new QComboBox;
            m_zoomBox->setObjectName("cboZoom");
            for (double z : kZooms) m_zoomBox->addItem(QString::number(int(z * 100)) + '%', z);
            m_zoomBox->setCurrentIndex(3);
            connect(m_zoomBox, &QComboBox::activated, this,
                    [this](int i) { setZoom(m_zoomBox->itemData(i).toDouble()); });
            m_toolbar->addWidget(m_zoomBox)->setVisible(t.Visible);
        } else if (t.id == ReportTool::PageNo) {
            m_pageBox = new QSpinBox;
            m_pageBox->setObjectName("spnPage");
            connect(m_pageBox, &QSpinBox::editingFinished, this, [this] { gotoPage(m_pageBox->value()); });
            m_toolbar->addWidget(m_pageBox)->setVisible(t.Visible);
        } else {
            a = m_toolbar->addAction(t.Caption);
            a->setIconText(t.Caption);  // whole: a tool button would drop a caption's "..."
            if (m_report->Toolbar.DisplayToolTips) a->setToolTip(t.Tooltip);
            a->setEnabled(t.Enabled);
            a->setVisible(t.Visible);
            connect(a, &QAction::triggered, this, [this, i] { clickTool(i); });
        }
        m_actions << a;
    }
}

QAction* ReportPreview::toolAction(int position) const
{
    return m_actions.value(position);
}

void ReportPreview::clickTool(int position)
{
    if (position < 0 || position >= m_report->Toolbar.count()) return;
    const ReportTool& t = m_report->Toolbar.Tools(position);
    if (!t.Enabled || !t.Visible || t.separator) return;
    const int id = t.id;
    m_report->clickTool(position);
    doTool(id);
}

void ReportPreview::doTool(int id)
{
    const int before = m_page;
    switch (id) {
        case ReportTool::Print:
            printReport();
            break;
        case ReportTool::Copy:
            QApplication::clipboard()->setImage(renderPage(m_page, 1.0));
            break;
        case ReportTool::SinglePage:
            m_multi = false;
            break;
        case ReportTool::MultiPage:
            m_multi = true;
            break;
        case ReportTool::ZoomOut:
        case ReportTool::ZoomIn: {
            int i = 0;
            while (i < 8 && kZooms[i] < m_zoom - 1e-9) ++i;
            setZoom(kZooms[std::clamp(id == ReportTool::ZoomIn ? i + 1 : i - 1, 0, 8)]);
            return;
        }
        case ReportTool::PrevPage:
            gotoPage(m_page - 1);
            return;
        case ReportTool::NextPage:
            gotoPage(m_page + 1);
            return;
        case ReportTool::Back:
            if (!m_back.isEmpty()) m_forward << before, m_page = m_back.takeLast();
            break;
        case ReportTool::Forward:
            if (!m_forward.isEmpty()) m_back << before, m_page = m_forward.takeLast();
            break;
        default:
            return;
    }
    refresh();
}

void ReportPreview::gotoPage(int page)
{
    page = std::clamp(page, 1, std::max(1, m_report->pageCount()));
    if (page != m_page) {
        m_back << m_page;
        m_forward.clear();
        m_page = page;
    }
    refresh();
}

void ReportPreview::setZoom(double z)
{
    m_zoom = z;
    refresh();
}

void ReportPreview::refresh()
{
    m_page = std::clamp(m_page, 1, std::max(1, m_report->pageCount()));
    if (m_pageBox) {
        m_pageBox->blockSignals(true);
        m_pageBox->setRange(1, std::max(1, m_report->pageCount()));
        m_pageBox->setValue(m_page);
        m_pageBox->setSuffix(QStringLiteral(" / %1").arg(m_report->pageCount()));
        m_pageBox->blockSignals(false);
    }
    if (m_zoomBox) {
        for (int i = 0; i < m_zoomBox->count(); ++i)
            if (qFuzzyCompare(m_zoomBox->itemData(i).toDouble(), m_zoom)) m_zoomBox->setCurrentIndex(i);
    }
    m_view->resize(m_view->sizeHint());
    m_view->update();
}

void ReportPreview::printReport()
{
    PrintDialog dlg(m_report->pageCount(), this);
    if (Modal::run(&dlg) != QDialog::Accepted) return;
    m_report->printTo(dlg.printer(), dlg.copies(), dlg.fromPage(), dlg.toPage(), this);
}

QImage ReportPreview::renderPage(int page, double zoom) const
{
    const QSizeF tw = m_report->pageSizeTwips() * pixelsPerTwip(zoom);
    QImage img(tw.toSize(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(pixelsPerTwip(zoom), pixelsPerTwip(zoom));
    m_report->paintPage(p, page);
    return img;
}
