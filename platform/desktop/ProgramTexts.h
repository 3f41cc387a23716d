/*
 * Holds the product's texts as inline constants, one shared object each for the whole program.
 */
#pragma once
#include <QString>

// Program-wide texts; fixed for the whole run.
namespace program {
inline const QString ProductName = QStringLiteral("Vantorel Orvinta");
inline const QString VersionText = QStringLiteral("1.0.1");
inline const QString ReleaseDateText = QStringLiteral("June-07-2014");
inline const QString HomePageUrl = QStringLiteral("https://www.vantorel.com/");
inline const QString ProductPageUrl = QStringLiteral("https://www.vantorel.com/orvinta/");
// Copied from ProductPageUrl during initialisation, so that definition must stay above this one
// and VersionHistoryUrl.
inline const QString UpdatePageUrl = ProductPageUrl;
inline const QString VersionHistoryUrl = ProductPageUrl;
inline const QString SupportMail = QStringLiteral("support@vantorel.com");
} // namespace program
