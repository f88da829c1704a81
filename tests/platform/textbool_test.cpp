/*
 * Checks textBoolValue on optional texts: a missing or null text, "0" and "no" give false, while
 * "1", "-1", "yes", "true" and " 007", despite its blank and zeros, give true.
 */
#include "platform/TextBool.h"

#include <gtest/gtest.h>

TEST(TextBool, RecorderTextsAsFlags)
{
    const struct {
        std::optional<QString> text;
        bool flag;
    } cases[] = {{QStringLiteral("1"), true},   {QStringLiteral("0"), false},  {QString(), false},
                 {std::nullopt, false},         {QStringLiteral(" 007"), true}, {QStringLiteral("yes"), true},
                 {QStringLiteral("no"), false}, {QStringLiteral("-1"), true},  {QStringLiteral("true"), true}};
    for (const auto& c : cases)
        EXPECT_EQ(textBoolValue(c.text), c.flag) << c.text.value_or(QStringLiteral("(none)")).toStdString();
}
