#include "shell/frmdhjm.h"

#include "core/context.h"
#include "platform/shellopen.h"
#include "shell/adhooks.h"
#include "shell/art.h"
#include "shell/commands.h"
#include "shell/maker.h"
#include "shell/olecolor.h"
#include "shell/uctrl.h"

namespace {
constexpr int kTwips = 15;
int px(int twips)
{
    return qRound(twips / double(kTwips));
}

enum { Purchase, Sales, Warehouse, Other, BaseData, System, SectionCount };

struct Section {
    const char* caption;  // caption label
    const char* text;
    int top, highlightTop;  // twips
    const char* panel;
    const char* title;
    QRgb accent;
};
// clang-format off
const Section kSections[SectionCount] = {
    {"lblcggl", "采 购 管 理", 1980, 1890, "PicCggl", "采购管理", 0x2f6fb5},
    {"lblxsgl", "销 售 管 理", 2595, 2490, "PicXsgl", "销售管理", 0x2e9d5b},
    {"lblckgl", "仓 库 管 理", 3165, 3090, "PicCkgl", "仓库管理", 0xd9822b},
    {"lblqtgl", "其 它 管 理", 3765, 3670, "PicQtgl", "其它管理", 0x8a5ab8},
    {"lbljbxx", "基 本 信 息", 4365, 4260, "PicJbxx", "基本信息", 0x21969a},
    {"lblxtwh", "系 统 维 护", 4960, 4860, "PicXtwh", "系统维护", 0x5a6b80},
};

// Each button and link opens what its menu item opens, under the same test.
struct Button {
    const char* name;
    const char* caption;
    int section, row, col;
    const char* item;
    const char* glyph;
};
const Button kButtons[] = {
    {"UCcgdh", "采购订货", Purchase, 1, 1, "jxcgl_cgdhd", "订"},
    {"UCcgrk", "采购入库", Purchase, 1, 2, "jxcgl_cgrkd", "入"},
    {"UCcgth", "采购退货", Purchase, 1, 3, "jxcgl_cgthd", "退"},
    {"UCfkd",  "付款单",   Purchase, 1, 4, "jxcgl_fkd", "付"},
    {"UCxsdh", "销售订货", Sales, 1, 1, "jxcgl_xsdhd", "订"},
    {"UCxsck", "销售出库", Sales, 1, 2, "jxcgl_xsckd", "出"},
    {"UClsck", "零售出库", Sales, 1, 3, "jxcgl_lsckd", "零"},
    {"UCxsth", "销售退货", Sales, 1, 4, "jxcgl_xsthd", "退"},
    {"UCskd",  "收款单",   Sales, 2, 1, "jxcgl_skd", "收"},
    {"UCbsby", "报损报溢", Warehouse, 1, 1, "jxcgl_bsby", "损"},
    {"UCjrjc", "借入借出", Warehouse, 1, 2, "jxcgl_jrjc", "借"},
    {"UCckdb", "仓库调拨", Warehouse, 1, 3, "jxcgl_ckdb", "调"},
    {"UCspcz", "商品拆装", Warehouse, 1, 4, "jxcgl_spcz", "拆"},
    {"UCcrk",  "其它出/入库", Warehouse, 2, 1, "jxcgl_qtcrk", "库"},
    {"UCkcmx", "库存明细", Warehouse, 2, 2, "bbcx_kcmxbb", "明"},
    {"UCkcje", "库存金额统计", Warehouse, 2, 3, "bbcx_kcjetj", "额"},
    {"UCcqk",  "存取款",   Other, 1, 1, "qtgl_cqkgl", "存"},
    {"UCqtsz", "其它收支", Other, 1, 2, "qtgl_qtsz", "支"},
    {"UCgys",  "供应商管理", BaseData, 1, 1, "jbxx_gysgl", "供"},
    {"UCkh",   "客户管理", BaseData, 1, 2, "jbxx_khgl", "客"},
    {"UCsp",   "商品管理", BaseData, 1, 3, "jbxx_spgl", "商"},
    {"UCck",   "仓库管理", BaseData, 1, 4, "jbxx_ckgl", "仓"},
    {"UCyhzh", "银行账户", BaseData, 2, 1, "jbxx_qtgl_yhzh", "银"},
    {"UCyg",   "员工管理", BaseData, 2, 2, "jbxx_yggl", "员"},
    {"UCfjfy", "附加费用", BaseData, 2, 3, "qtgl_qtfy", "费"},
    {"UCdw",   "商品单位", BaseData, 2, 4, "jbxx_qtgl_spdwgl", "单"},
    {"UCczy",  "操作员管理", System, 1, 1, "xtgl_czygl", "操"},
    {"UCxtsz", "系统设置", System, 1, 2, "xtgl_xtsz", "设"},
    {"UCsjbf", "数据备份", System, 1, 3, "xtgl_sjbf", "备"},
    {"UCsjhf", "数据恢复", System, 1, 4, "xtgl_sjhf", "恢"},
};

struct Link {
    const char* name;
    const char* caption;
    int section;
    bool report;
    int row, col;  // report links: row 1-9 of the column; base-data links: row and column of the block
    const char* item;
};
const Link kLinks[] = {
    {"Lblcg1", "☆ 商品采购订货汇总表", Purchase, true, 1, 0, "bbcx_cgdhbb_spcgdhhzb"},
    {"Lblcg2", "☆ 供应商订货汇总表", Purchase, true, 2, 0, "bbcx_cgdhbb_gysdhhzb"},
    {"Lblcg3", "☆ 商品采购汇总表", Purchase, true, 3, 0, "bbcx_cgbb_spcghzb"},
    {"Lblcg4", "☆ 商品采购排行", Purchase, true, 4, 0, "bbcx_cgbb_spcgph"},
    {"lblcg5", "☆ 供应商供货汇总表", Purchase, true, 5, 0, "bbcx_cgbb_gysghhzb"},
    {"Lblcg6", "☆ 供应商供货排行", Purchase, true, 6, 0, "bbcx_cgbb_gysghph"},
    {"Lblcg7", "☆ 员工采购汇总表", Purchase, true, 7, 0, "bbcx_cgbb_ygcghzb"},
    {"Lblcg8", "☆ 员工采购排行", Purchase, true, 8, 0, "bbcx_cgbb_ygcgph"},
    {"Lblcg9", "☆ 应付款汇总表", Purchase, true, 9, 0, "bbcx_yfkbb_yfkhzb"},
    {"Lbldcg1", "供应商管理", Purchase, false, 1, 1, "jbxx_gysgl"},
    {"Lbldcg2", "商品管理", Purchase, false, 1, 2, "jbxx_spgl"},
    {"Lbldcg3", "仓库管理", Purchase, false, 1, 3, "jbxx_ckgl"},
    {"Lbldcg4", "员工管理", Purchase, false, 2, 1, "jbxx_yggl"},
    {"Lbldcg5", "商品单位管理", Purchase, false, 2, 2, "jbxx_qtgl_spdwgl"},
    {"Lbldcg6", "银行账户管理", Purchase, false, 2, 3, "jbxx_qtgl_yhzh"},
    {"Lblxs1", "☆ 商品销售订货汇总表", Sales, true, 1, 0, "bbcx_xsdhbb_spxsdhhzb"},
    {"Lblxs2", "☆ 客户订货汇总表", Sales, true, 2, 0, "bbcx_xsdhbb_khdhhzb"},
    {"Lblxs3", "☆ 商品销售汇总表", Sales, true, 3, 0, "bbcx_xsbb_spxshzb"},
    {"Lblxs4", "☆ 商品销售排行", Sales, true, 4, 0, "bbcx_xsbb_spxsph"},
    {"Lblxs5", "☆ 客户销售汇总表", Sales, true, 5, 0, "bbcx_xsbb_khxshzb"},
    {"Lblxs6", "☆ 客户销售排行", Sales, true, 6, 0, "bbcx_xsbb_khxsph"},
    {"Lblxs7", "☆ 员工销售汇总表", Sales, true, 7, 0, "bbcx_xsbb_ygxshzb"},
    {"Lblxs8", "☆ 员工销售排行", Sales, true, 8, 0, "bbcx_xsbb_ygxsph"},
    {"Lblxs9", "☆ 应收款汇总表", Sales, true, 9, 0, "bbcx_yskbb_yskhzb"},
    {"Lbldxs1", "客户管理", Sales, false, 1, 1, "jbxx_khgl"},
    {"Lbldxs2", "商品管理", Sales, false, 1, 2, "jbxx_spgl"},
    {"Lbldxs3", "仓库管理", Sales, false, 1, 3, "jbxx_ckgl"},
    {"Lbldxs4", "员工管理", Sales, false, 2, 1, "jbxx_yggl"},
    {"Lbldxs5", "商品单位管理", Sales, false, 2, 2, "jbxx_qtgl_spdwgl"},
    {"Lbldxs6", "银行账户管理", Sales, false, 2, 3, "jbxx_qtgl_yhzh"},
    {"Lblck1", "☆ 报损报溢汇总表", Warehouse, true, 1, 0, "bbcx_bsbybb_spsyhzb"},
    {"Lblck2", "☆ 报损报溢明细表", Warehouse, true, 2, 0, "bbcx_bsbybb_spsymxb"},
    {"Lblck3", "☆ 仓库调拨汇总表", Warehouse, true, 3, 0, "bbcx_ckdbbb_ckdbhzb"},
    {"Lblck4", "☆ 仓库调拨明细表", Warehouse, true, 4, 0, "bbcx_ckdbbb_ckdbmxb"},
    {"Lblck5", "☆ 商品拆装汇总表", Warehouse, true, 5, 0, "bbcx_spczbb_spczhzb"},
    {"Lblck6", "☆ 商品拆装明细表", Warehouse, true, 6, 0, "bbcx_spczbb_spczmxb"},
    {"Lblck7", "☆ 借入借出汇总表", Warehouse, true, 7, 0, "bbcx_jrjcbb_jrjchzb"},
    {"Lblck8", "☆ 借入借出明细表", Warehouse, true, 8, 0, "bbcx_jrjcbb_jrjcmxb"},
    {"Lblck9", "☆ 出/入库明细表", Warehouse, true, 9, 0, "bbcx_qtcrkbb_crkmxb"},
    {"Lbldck1", "仓库管理", Warehouse, false, 1, 1, "jbxx_ckgl"},
    {"Lbldck2", "商品管理", Warehouse, false, 1, 2, "jbxx_spgl"},
    {"Lbldck3", "商品单位", Warehouse, false, 1, 3, "jbxx_qtgl_spdwgl"},
    {"Lbldjb1", "期初库存", BaseData, false, 1, 1, "jbxx_qcxx_qckc"},
    {"Lbldjb2", "期初应付款", BaseData, false, 1, 2, "jbxx_qcxx_qcyfk"},
    {"Lbldjb3", "期初应收款", BaseData, false, 1, 3, "jbxx_qcxx_qcysk"},
    {"Lbldjb4", "期初借入借出", BaseData, false, 2, 1, "jbxx_qcxx_qcjrjc"},
    {"Lbldqt1", "附加费用", Other, false, 1, 1, "qtgl_qtfy"},
};
// clang-format on

const int kWarehouseLinkTops[9] = {1590, 2235, 2895, 3540, 4200, 4845, 5490, 6150, 6810};
const int kButtonLefts[4] = {660, 2920, 5180, 7440};
const int kButtonTops[2] = {1530, 3810};

const Button* buttonOf(const QString& name)
{
    for (const Button& b : kButtons)
        if (name == QLatin1String(b.name)) return &b;
    return nullptr;
}
const Link* linkOf(const QString& name)
{
    for (const Link& l : kLinks)
        if (name == QLatin1String(l.name)) return &l;
    return nullptr;
}

// Labels keep the centre of their design box when the font needs more height than the box gives.
void place(QWidget* w, int left, int top, int width, int height)
{
    const int h = qMax(px(height), w->sizeHint().height());
    w->setGeometry(px(left), px(top) - (h - px(height)) / 2, width ? px(width) : w->sizeHint().width(), h);
}

void setColor(ClickLabel* l, quint32 ole)
{
    l->setTextColor(OleColor::toColor(ole));
}
}  // namespace

frmdhjm::frmdhjm(QWidget* parent) : MoveArea(parent)
{
    setObjectName("frmdhjm");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(15270), px(9945));
    setBackground(Art::pageBackground());
    connect(this, &MoveArea::mouseMoved, this, &frmdhjm::Form_MouseMove);

    Imgbackcolor = new QLabel(this);
    Imgbackcolor->setObjectName("Imgbackcolor");
    Imgbackcolor->setPixmap(Art::highlightBar());
    Imgbackcolor->resize(px(2205), px(450));

    for (int s = 0; s < SectionCount; ++s) {
        auto* c = new ClickLabel(QString::fromUtf8(kSections[s].text), this);
        c->setObjectName(kSections[s].caption);
        c->setFont(Art::songFont(11.25));
        c->setAlignment(Qt::AlignCenter);
        place(c, 600, kSections[s].top, 1740, 225);
        connect(c, &ClickLabel::clicked, this, [this, s] { chooseSection(s); });
        connect(c, &ClickLabel::mouseMoved, this, [c] { setColor(c, 0xC0); });
        m_captions.insert(c->objectName(), c);
        m_captionList << c;
    }
    lbltcxt = new ClickLabel(QStringLiteral("退 出 系 统"), this);
    lbltcxt->setObjectName("lbltcxt");
    lbltcxt->setFont(Art::songFont(11.25));
    lbltcxt->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    place(lbltcxt, 810, 6420, 1260, 225);
    connect(lbltcxt, &ClickLabel::clicked, this, &frmdhjm::exitRequested);
    connect(lbltcxt, &ClickLabel::mouseMoved, this, [this] { setColor(lbltcxt, 0xC0); });
    m_captionList << lbltcxt;

    for (int s = 0; s < SectionCount; ++s) buildSection(s);

    auto picture = [](const char* name, QWidget* parent, int w, int h) {
        auto* l = new ClickLabel(QString(), parent);
        l->setObjectName(name);
        l->resize(px(w), px(h));
        connect(l, &ClickLabel::clicked, l, [l] {
            if (AdHooks::pictureClicked) AdHooks::pictureClicked(l);
        });
        return l;
    };
    Imgdhxx = picture("Imgdhxx", this, 2700, 2250);
    Imgdhxx_jbxx = picture("Imgdhxx_jbxx", m_panelList[BaseData], 2625, 6000);
    Imgdhxx_qtgl = picture("Imgdhxx_qtgl", m_panelList[Other], 2625, 6000);
    Imgdhxx_xtwh = picture("Imgdhxx_xtwh", m_panelList[System], 2625, 6000);

    lblvisit = new ClickLabel(QStringLiteral("官方网址：:") + Maker::webHost(), this);
    lblvisit->setObjectName("lblvisit");
    lblvisit->setTextColor(Qt::white);
    lblvisit->adjustSize();
    lblvisit->move(width() - lblvisit->width() - 24, 44);
    connect(lblvisit, &ClickLabel::clicked, this, [] { ShellOpen::open(Maker::webAddress()); });

    Form_Load();
}

void frmdhjm::buildSection(int s)
{
    auto* panel = new MoveArea(this);
    panel->setObjectName(kSections[s].panel);
    const bool reports = s == Purchase || s == Sales || s == Warehouse;
    panel->setBackground(
        Art::panelBackground(QString::fromUtf8(kSections[s].title), QColor(kSections[s].accent), reports, s != System));
    connect(panel, &MoveArea::mouseMoved, this, [this, s] { panelMouseMove(s); });
    m_panels.insert(panel->objectName(), panel);
    m_panelList << panel;

    for (const Button& b : kButtons) {
        if (b.section != s) continue;
        auto* u = new UCtrl(panel);
        u->setObjectName(b.name);
        const bool base = s == BaseData;
        const bool large = base && (b.row == 2 || QLatin1String(b.name) == QLatin1String("UCgys"));
        const QColor accent(kSections[s].accent);
        QVariantMap settings{{"lblCaption", QString::fromUtf8(b.caption)},
                             {"FontSize", large ? 11.25 : 10.5},
                             {"OnImagePath", Art::buttonPicture(QString::fromUtf8(b.glyph), accent, true)},
                             {"OutImagePath", Art::buttonPicture(QString::fromUtf8(b.glyph), accent, false)}};
        if (!large) settings.insert("Outcolor", 0u);
        u->readProperties(settings);
        const bool shifted =
            QLatin1String(b.name) == QLatin1String("UCxsck") || QLatin1String(b.name) == QLatin1String("UCqtsz");
        const int left = shifted ? 2970 : kButtonLefts[b.col - 1];
        u->setGeometry(px(left), px(kButtonTops[b.row - 1]), px(base ? 1875 : 1965), px(base ? 1635 : 1755));
        connect(u, &UCtrl::Click, this, [this, u] { buttonClick(u); });
        m_buttons.insert(u->objectName(), u);
    }

    for (const Link& l : kLinks) {
        if (l.section != s) continue;
        auto* c = new ClickLabel(QString::fromUtf8(l.caption), panel);
        c->setObjectName(l.name);
        setColor(c, 0);
        if (l.report) {
            const int top = s == Warehouse ? kWarehouseLinkTops[l.row - 1] : 1530 + 660 * (l.row - 1);
            place(c, 9960, top, 0, 180);
            connect(c, &ClickLabel::mouseMoved, this, [c] { setColor(c, OleColor::kActiveTitle); });
        } else {
            c->setFont(Art::songFont(9.75));
            place(c, 1560 + 2820 * (l.col - 1), l.row == 1 ? 7290 : 7950, 0, 195);
        }
        connect(c, &ClickLabel::clicked, this, [this, c] { linkClick(c); });
        m_links.insert(c->objectName(), c);
    }
}

void frmdhjm::Form_Load()
{
    Imgdhxx->move(px(120), px(7560));
    for (QLabel* l : {Imgdhxx_jbxx, Imgdhxx_qtgl, Imgdhxx_xtwh}) l->move(px(9630), px(1400));
    Imgbackcolor->move(px(390), px(4260));
    for (MoveArea* p : m_panelList) p->setGeometry(px(2850), px(1200), px(12345), px(9015));
    chooseSection(BaseData);
    if (lc::inOpeningPhase())
        for (int s : {Purchase, Sales, Warehouse, Other}) m_captionList[s]->setEnabled(false);
    if (AdHooks::loadNavigationAds) AdHooks::loadNavigationAds(this);
}

QString frmdhjm::currentPanel() const
{
    for (MoveArea* p : m_panelList)
        if (p->isVisibleTo(this)) return p->objectName();
    return QString();
}

void frmdhjm::chooseSection(int section)
{
    if (section < 0 || section >= SectionCount) return;
    Imgbackcolor->move(Imgbackcolor->x(), px(kSections[section].highlightTop));
    for (int s = 0; s < SectionCount; ++s) m_panelList[s]->setVisible(s == section);
}

void frmdhjm::buttonClick(UCtrl* b)
{
    const Button* def = buttonOf(b->objectName());
    if (!def) return;
    const bool opened = Commands::runCommand(QString::fromUtf8(def->item));
    // The restore button keeps its hover look once its dialog has been shown.
    if (!(opened && QLatin1String(def->name) == QLatin1String("UCsjhf"))) b->UCtrlOut();
}

void frmdhjm::linkClick(ClickLabel* l)
{
    const Link* def = linkOf(l->objectName());
    if (!def) return;
    Commands::runCommand(QString::fromUtf8(def->item));
    if (def->report) setColor(l, OleColor::kButtonText);
}

void frmdhjm::Form_MouseMove()
{
    for (ClickLabel* c : m_captionList) setColor(c, 0);
}

void frmdhjm::panelMouseMove(int section)
{
    for (const Button& b : kButtons)
        if (b.section == section) m_buttons.value(b.name)->UCtrlOut();
    for (const Link& l : kLinks)
        if (l.section == section && l.report) setColor(m_links.value(l.name), OleColor::kButtonText);
}
