#include <QPushButton>
#include <QTabWidget>
#include "basedata/categoryeditor.h"
#include "basedata/categorykind.h"
#include "basedata/categorypanel.h"
#include "basedata/frmjbxx_spgl_dr.h"
#include "basedata/frmjbxx_spgl_editsp.h"
#include "goodsfixture.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"

TEST_F(GoodsTest, Render)
{
    catalogue();
    for (int i = 1; i <= 30; ++i)
        goods(i % 2 ? "key00010001" : "key00020001", QString("B%1").arg(i, 6, 10, QChar('0')), QString("商品%1").arg(i),
              i * 3);
    frmjbxx_spgl* l = openList();
    l->resize(1100, 700);
    QCoreApplication::processEvents();
    l->grab().save("/tmp/goodslist.png");
    l->cmdyclb->click();
    QCoreApplication::processEvents();
    l->grab().save("/tmp/goodslist_hidden.png");
    l->cmdyclb->click();
    emit l->Image1->clicked();
    l->VSFlexGrid1->Select(3, 1);
    onEditor([](frmjbxx_spgl_editsp* e) {
        QCoreApplication::processEvents();
        e->grab().save("/tmp/editor0.png");
        e->SSTab1->setCurrentIndex(1);
        QCoreApplication::processEvents();
        e->grab().save("/tmp/editor1.png");
        e->SSTab1->setCurrentIndex(2);
        QCoreApplication::processEvents();
        e->grab().save("/tmp/editor2.png");
    });
    l->cmdxgsp->click();
    Modal::push([](QDialog* d) {
        QCoreApplication::processEvents();
        d->grab().save("/tmp/cateditor.png");
    });
    l->cmdxglb->click();
    Modal::push([](QDialog* d) {
        QCoreApplication::processEvents();
        d->grab().save("/tmp/import.png");
    });
    l->cmddr->click();
}
