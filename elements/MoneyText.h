#pragma once

#include <QString>

// Amounts written out in Chinese characters, the form financial documents use:
// 1680.32 becomes 壹仟陆佰捌拾元叁角贰分.
namespace MoneyText {

// True unless the system language is one of sub-language 2 (Simplified Chinese).
bool traditionalByDefault();

// The amount in capital numerals with yuan, jiao and fen units, or the out-of-range
// text when it is negative or above 999,999,999,999.99.
QString capitalNumerals(double amount, bool traditional);

// The amount's general decimal text with each digit and the point replaced by its
// character (1234.5 becomes 壹贰叁肆点伍); other characters pass through unchanged.
QString digitByDigit(double amount, bool traditional);

} // namespace MoneyText
