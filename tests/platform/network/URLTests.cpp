#include <gtest/gtest.h>

#include "orvane/platform/network/URL.h"

namespace ov {
namespace {

URL parsed(const char* text) {
    auto url = URL::withString(text);
    EXPECT_TRUE(url.has_value()) << text;
    return url.value_or(*URL::withString("x"));
}

TEST(URL, SplitsAnAbsoluteURLIntoItsParts) {
    const URL url = parsed("https://ada:s%40fe@Example.com:8443/a%20b/c/?q=1&r=%2F#top");
    EXPECT_EQ(url.absoluteString(), "https://ada:s%40fe@Example.com:8443/a%20b/c/?q=1&r=%2F#top");
    EXPECT_EQ(url.scheme(), "https");
    EXPECT_EQ(url.user(), "ada");
    EXPECT_EQ(url.password(), "s@fe");
    EXPECT_EQ(url.host(), "Example.com");
    EXPECT_EQ(url.port(), 8443);
    EXPECT_EQ(url.path(), "/a b/c");
    EXPECT_EQ(url.query(), "q=1&r=%2F");
    EXPECT_EQ(url.fragment(), "top");
}

TEST(URL, TellsAbsentPartsFromEmptyOnes) {
    const URL bare = parsed("http://example.com");
    EXPECT_EQ(bare.host(), "example.com");
    EXPECT_EQ(bare.path(), "");
    EXPECT_FALSE(bare.query().has_value());
    EXPECT_FALSE(bare.fragment().has_value());
    EXPECT_FALSE(bare.user().has_value());
    EXPECT_FALSE(bare.port().has_value());

    const URL empty = parsed("http://@example.com:/?#");
    EXPECT_EQ(empty.user(), "");
    EXPECT_FALSE(empty.port().has_value());
    EXPECT_EQ(empty.path(), "/");
    EXPECT_EQ(empty.query(), "");
    EXPECT_EQ(empty.fragment(), "");
}

TEST(URL, AcceptsRelativeReferencesWithoutSchemeOrHost) {
    const URL file = parsed("a.php");
    EXPECT_FALSE(file.scheme().has_value());
    EXPECT_FALSE(file.host().has_value());
    EXPECT_EQ(file.path(), "a.php");

    const URL withQuery = parsed("list.php?q=1");
    EXPECT_EQ(withQuery.path(), "list.php");
    EXPECT_EQ(withQuery.query(), "q=1");

    const URL networkPath = parsed("//cdn.example.com/img.png");
    EXPECT_FALSE(networkPath.scheme().has_value());
    EXPECT_EQ(networkPath.host(), "cdn.example.com");

    EXPECT_EQ(parsed("dir/a:b").path(), "dir/a:b");
    EXPECT_EQ(parsed("?only=query").query(), "only=query");
    EXPECT_EQ(parsed("#only-fragment").fragment(), "only-fragment");
}

TEST(URL, ReadsSchemesWithoutAuthority) {
    const URL mail = parsed("mailto:ada@example.com");
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_FALSE(mail.host().has_value());
    EXPECT_EQ(mail.path(), "ada@example.com");
    EXPECT_EQ(parsed("x-my.app+v2:open").scheme(), "x-my.app+v2");
    // A ':' after a '/' belongs to the path, not to a scheme.
    EXPECT_FALSE(parsed("a/b:c").scheme().has_value());
}

TEST(URL, RejectsTextThatIsNotAURL) {
    for (const char* text : {"",
                             "http://exa mple.com",
                             "http://example.com/a b",
                             "a\"b",
                             "<a>",
                             "a\\b",
                             "a^b",
                             "a`b",
                             "a{b}",
                             "a|b",
                             "a\tb",
                             "a\nb",
                             "http://x/\x7f",
                             "100%",
                             "%4",
                             "%zz",
                             "a%2",
                             "1a:b",
                             ":nothing",
                             "http://host:port/",
                             "http://host:65536/",
                             "http://host:-1/",
                             "http://a:1:2/",
                             "http://a@b@c/",
                             "http://a[b]/",
                             "http://us[er@host/"}) {
        EXPECT_FALSE(URL::withString(text).has_value()) << text;
    }
    EXPECT_FALSE(URL::withString("http://example.com/café").has_value());
    EXPECT_FALSE(URL::withString(String(std::u16string(u"http://x/\xD800"))).has_value());
}

TEST(URL, AcceptsEveryReservedAndEscapedCharacter) {
    const URL url = parsed("http://h/!$&'()*+,;=:@[]-._~%2f?/?:@[]#/?#");
    EXPECT_EQ(url.query(), "/?:@[]");
    EXPECT_EQ(url.fragment(), "/?#");
}

TEST(URL, ChecksPortRange) {
    EXPECT_EQ(parsed("http://h:0/").port(), 0);
    EXPECT_EQ(parsed("http://h:65535/").port(), 65535);
    EXPECT_EQ(parsed("http://h:0000000080/").port(), 80);
}

TEST(URL, ParsesBracketedIPLiterals) {
    EXPECT_EQ(parsed("http://[::1]:8080/x").host(), "::1");
    EXPECT_EQ(parsed("http://[::1]:8080/x").port(), 8080);
    for (const char* text :
         {"http://[2001:db8::8a2e:370:7334]/", "http://[::]/", "http://[1:2:3:4:5:6:7:8]/",
          "http://[::ffff:192.0.2.128]/", "http://[1::]/", "http://[v1.fe80::a+en1]/"}) {
        EXPECT_TRUE(URL::withString(text).has_value()) << text;
    }
    for (const char* text :
         {"http://[::1/", "http://[]/", "http://[1:2:3:4:5:6:7:8:9]/", "http://[1:2:3:4:5:6:7]/",
          "http://[1::2::3]/", "http://[:::]/", "http://[12345::]/", "http://[g::]/",
          "http://[::1.2.3.256]/", "http://[1.2.3.4::]/", "http://[::1]x/", "http://[v.x]/",
          "http://::1/"}) {
        EXPECT_FALSE(URL::withString(text).has_value()) << text;
    }
}

TEST(URL, DecodesPathButKeepsItWhenEscapesAreNotUTF8) {
    EXPECT_EQ(parsed("http://h/caf%C3%A9/").path(), "/café");
    EXPECT_EQ(parsed("http://h/%FF").path(), "/%FF");
    EXPECT_EQ(parsed("http://h/%2F").path(), "//");
}

}  // namespace
}  // namespace ov
