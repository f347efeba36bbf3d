#pragma once
// The shop's server on a network of the test's own: the server and a workstation in network namespaces joined by a
// cable (root only), the shop's books installed on it. On the embedded files, or where no namespace can be made, the
// test is skipped.
#include <gtest/gtest.h>

#include <memory>

#include "admin/adminfixture.h"
#include "core/db.h"
#include "platform/apppaths.h"
#include "support/ownserver.h"
#include "support/testnetwork.h"

class ShopOnNetworkTest : public AdminTest {
protected:
    // The server's options beyond those of the network, made ready before it starts.
    virtual bool serverOptions(QString* /*options*/, QString* /*why*/) { return true; }
    void SetUp() override
    {
        if (!TestSupport::onServer()) GTEST_SKIP() << "a server's network";
        m_net = std::make_unique<TestSupport::TestNetwork>();
        if (!m_net->ready()) GTEST_SKIP() << m_net->why().toStdString();
        AdminTest::SetUp();
        QString why, options;
        ASSERT_TRUE(serverOptions(&options, &why)) << why.toStdString();
        ASSERT_TRUE(m_server.startOn(*m_net, &why, options)) << why.toStdString();
        m_db.reset();
        ASSERT_TRUE(m_server.install(dir() + "/shop", "shop", &why)) << why.toStdString();
        m_db = mainDb();
        baseData();
        books();
        m_db.reset();
        Connection::closeIdle();
    }
    void TearDown() override
    {
        if (!m_net || !m_net->ready()) return;
        m_db.reset();
        Connection::closeIdle();
        AppPaths::setAppDir(dir());
        AdminTest::TearDown();
    }
    // Whether SetUp went through, for a SetUp that goes on after it.
    bool shopReady() const { return !IsSkipped() && !HasFatalFailure(); }

    std::unique_ptr<TestSupport::TestNetwork> m_net;
    TestSupport::OwnServer m_server;
};
