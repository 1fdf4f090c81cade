// The program's remembered sign-in stays where earlier versions kept it.
#include <gtest/gtest.h>

#include "orvanta/app_context_builder.hpp"
#include "token_store.hpp"

namespace {

TEST(token_filing, keeps_the_programs_token_under_its_earlier_schema_and_label) {
    const hearth::app_context context = orvanta::build_app_context({}).value();
    const auto filing = orvanta::token_store::token_filing_for(context.config);
    EXPECT_EQ(filing.schema_name, "com.orvanta.app.session");
    EXPECT_EQ(filing.item_label, "Orvanta remembered sign-in");
}

}  // namespace
