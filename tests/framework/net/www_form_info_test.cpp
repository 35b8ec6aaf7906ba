// A form kept with the caller's data: what Create pairs, what Clear empties, and that its form
// goes out url-encoded as the server reads it.
#include <gtest/gtest.h>

#include "framework/net/www_form_info.h"
#include "net_fixture.h"

namespace gf::test {
namespace {

class WwwForm : public NetTest {};

TEST_F(WwwForm, CreatePairsAFormWithUserDataThatClearEmpties) {
    eng::web::Form form;
    form.addField("uid", "42");
    form.addField("name", "Li Hua&Co");
    auto info = WwwFormInfo::Create(std::move(form), std::any(std::string("order-7")));
    ASSERT_EQ(info->WwwForm().parts().size(), 2u);
    ASSERT_NE(std::any_cast<std::string>(&info->UserData()), nullptr);
    EXPECT_EQ(std::any_cast<std::string>(info->UserData()), "order-7");

    auto op = eng::web::send({.url = server->BaseUrl() + "/form", .form = info->WwwForm()});
    ASSERT_TRUE(RunUntil([&] { return op->isDone(); }));
    auto t = server->Transcript();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].method, "POST");
    EXPECT_EQ(t[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(t[0].body, "uid=42&name=Li%20Hua%26Co");

    info->Clear();
    EXPECT_TRUE(info->WwwForm().empty());
    EXPECT_FALSE(info->UserData().has_value());
}

}  // namespace
}  // namespace gf::test
