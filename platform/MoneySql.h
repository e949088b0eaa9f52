#pragma once
// The SQL side of dv::Money: every amount the database adds up for a window,
// a print or a listing is spelled here, so that each rounding rule is written
// once and held against dv::Money by one test.
//
// Three rules add amounts up, each for the totals named:
//
//  1. Sum, then round. The unrounded line amounts are added and the sum is
//     rounded once, where it is shown (dv::Money::fromDoubleRounded):
//     unroundedSum(). A sales document's own five totals (the editor, the
//     document list, the printed document) and the debit and credit columns
//     of the chart of accounts (roundedSum(), rounded in the statement).
//  2. Round each line, then sum. Each line's amount is rounded to cents as it
//     shows on its own, and the cents are added: centsSum() (whole cents, read
//     with dv::Money::fromCents) or centsSumAsAmount() (the same as an amount,
//     for a grid or a listing). The VAT summary's sales and ticket rows and
//     the amounts of the sales-document and income listings.
//  3. Exact. Each stored amount is taken as whole ten-thousandths (what the
//     program writes) and the integers are added, so that a year of lines
//     adds up without drift: exactSum(), read with moneyFromExactSum(). The
//     journal's balances, the year's closing, the VAT summary's purchase row
//     (unitsSum()) and the financial statements.
//
// So two lines of 0,005 € each show 0,01 as the document's total and 0,02 in
// the VAT summary: the two rules are the windows' own, not a fault.
#include <QString>
#include <QVariant>

#include "platform/Money.h"

namespace dv {

// The unit form: `amount` in whole ten-thousandths exactly as
// Money::fromDouble takes a REAL (to the nearest, halves away from zero,
// after absorbing the binary error of the double: 1.005 held as 1.00499999
// is 1,005). `amount` is written several times: give a column or an alias.
QString unitsSql(const QString& amount);
// Whole ten-thousandths rounded to whole cents, halves away from zero.
QString centsOfUnitsSql(const QString& units);
// `amount` rounded to whole cents the way Money::fromDouble(amount).rounded(2)
// does.
QString centsSql(const QString& amount);

// Rule 1: the plain sum, unrounded; and the sum rounded to `decimals` in the
// statement.
QString unroundedSum(const QString& amount);
QString roundedSum(const QString& amount, int decimals = 2);
// Rule 2: the sum of each line's amount rounded to cents, in whole cents;
// and the same as an amount (cents / 100).
QString centsSum(const QString& amount);
QString centsSumAsAmount(const QString& amount);
// Rule 3: the exact sum of stored amounts (an empty one counts as 0), in
// whole ten-thousandths; and the sum of amounts already in units.
QString exactSum(const QString& amount);
QString unitsSum(const QString& units);
// What an exact sum (or a units sum) reads back as; no row or NULL is 0.
Money moneyFromExactSum(const QVariant& sum);

}  // namespace dv
