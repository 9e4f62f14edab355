#pragma once

// Who makes the editor: these values locate the stored settings and fill the title, the
// watermark and the About dialog. The domains are reserved example domains. Plain character
// arrays, so that every compiler takes them as constants; wrap them in QLatin1String to use.
namespace MakerIdentity {

constexpr const char organizationName[] = "ZorLight";
constexpr const char organizationDomain[] = "zorlight.example";
// UTF-8 text; take it with QString::fromUtf8.
constexpr const char companyNameChinese[] = "\xE4\xBD\x90\xE5\x85\x89\xE7\xA7\x91\xE6\x8A\x80";
constexpr const char webAddress[] = "www.zorlight.example";
constexpr const char mailAddress[] = "support@zorlight.example";
constexpr const char internationalSiteUrl[] = "https://www.zorlight.example/";
constexpr const char chineseSiteUrl[] = "https://cn.zorlight.example/";

} // namespace MakerIdentity
