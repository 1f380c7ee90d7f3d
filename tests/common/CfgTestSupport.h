// Support of the table reader tests: an open log, the default language and
// a resource root of fixture tables compiled at build time.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/DataFile.h"
#include "common/LogTestSupport.h"
#include "common/TableTestUtil.h"
#include "common/base.h"

namespace cfgtest {

class CfgTest : public testsupport::LogFixture {
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        ASSERT_TRUE(open());
        _SetCurrentLanguage(LT_CHS);
        useFixture(defaultFixture());
    }

    virtual const char* defaultFixture() const = 0;

    // Makes the compiled fixture set NAME the resource root.
    static void useFixture(const char* name) { datafile::SetRoot(std::string(QV_FIXTURE_DIR) + "/" + name); }
    // Makes a fresh folder without any table the resource root.
    static void useEmptyRoot() { tabletest::FreshRoot(); }

    // How often the text stands in the log.
    size_t logCount(const std::string& text) const
    {
        const std::string log = contents();
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++n;
        return n;
    }
};

}  // namespace cfgtest
