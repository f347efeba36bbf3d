#include "listfixture.h"

#include "basedata/basedata.h"
#include "core/context.h"

void ListTest::SetUp()
{
    FormTest::SetUp();
    lc::xjzhid = 1;  // the shipped cash account, as the main window finds it
    Basedata::registerListForms();
}

void ListTest::TearDown()
{
    FormTest::TearDown();
    BaseList::openSearch = nullptr;
    BaseList::loadBanner = nullptr;
}
