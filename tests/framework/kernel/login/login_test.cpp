/*
 * Checks the login user record, the login procedure's shared state and the hooks through which the
 * data side asks about login. A bare subclass stands in for a real procedure, because the tests
 * need an instance but none of its callbacks. The account type and the data-sync hooks are static,
 * so a test that changes them puts them back before it ends.
 */
#include <gtest/gtest.h>

#include "framework/kernel/datamgr/data_manager_pool.h"
#include "framework/kernel/login/login_procedure.h"

namespace {

class Login : public gf::ILoginProcedure {
public:
    void Init(const std::string&, const std::string&) override {}
    void loginCallback(int, const std::string&) override {}
};

TEST(LoginUserData, TwentyFourFieldsInOrderAllAbsent) {
    gf::LoginUserData user;
    const auto& names = gf::LoginUserData::FieldNames();
    ASSERT_EQ(names.size(), 24u);
    EXPECT_EQ(names.front(), "userId");
    EXPECT_EQ(names[2], "password");
    EXPECT_EQ(names[9], "type");
    EXPECT_EQ(names.back(), "deviceId");
    for (const auto* f : user.Fields()) EXPECT_FALSE(f->has_value());
    EXPECT_FALSE(user.IsTourist());
    *user.Fields()[9] = "0";
    // The "0" was written through the pointer Fields()[9], so this also proves that the list
    // points into the record itself and that entry 9 is `type`.
    EXPECT_TRUE(user.IsTourist());
    user.type = "";
    EXPECT_FALSE(user.IsTourist());  // set but empty is not absent and not a tourist
    EXPECT_TRUE(user.type.has_value());
}

TEST(LoginProcedure, StartsWithoutAccountAndLoginingSwitchesSaving) {
    EXPECT_EQ(gf::ILoginProcedure::accountType, gf::AccountType::None);
    // None has the value 10, not 0, so a zero-initialised account type would not mean "no
    // account".
    EXPECT_EQ(static_cast<int>(gf::ILoginProcedure::accountType), 10);
    EXPECT_FALSE(gf::ILoginProcedure::IsLoginInvalid);
    Login login;
    login.SetIsLogining(true);
    EXPECT_TRUE(gf::DataManagerPool::IsSaveDisabled());
    login.SetIsLogining(false);
    EXPECT_FALSE(gf::DataManagerPool::IsSaveDisabled());
}

TEST(LoginProcedure, AnswersTheDataManagersHooks) {
    Login login;
    gf::ILoginProcedure* current = nullptr;
    gf::DataSyncHooks hooks;
    gf::ILoginProcedure::AnswerDataSync(hooks, [&] { return current; });
    gf::DataSync::SetHooks(hooks);
    // The provider lambda returns null here, which the hook has to report as "no procedure"
    // without dereferencing it.
    EXPECT_FALSE(gf::DataSync::HasLoginProcedure());
    current = &login;
    EXPECT_TRUE(gf::DataSync::HasLoginProcedure());
    EXPECT_FALSE(gf::DataSync::IsLogining());
    login.SetIsLogining(true);
    EXPECT_TRUE(gf::DataSync::IsLogining());
    login.SetIsLogining(false);
    gf::ILoginProcedure::accountType = gf::AccountType::Tourist;
    EXPECT_EQ(gf::DataSync::Account(), gf::AccountType::Tourist);
    gf::ILoginProcedure::accountType = gf::AccountType::None;
    // The installed hooks reach `current` by reference, so they are cleared before that local goes
    // out of scope.
    gf::DataSync::SetHooks({});
}

}  // namespace
