// Deliveries around the messages the host sends to the plug-in module: none for
// what happened before the plug-in started, what a message changed once it
// returns.
#include <gtest/gtest.h>

#include "host/model/document.h"
#include "sdk/result_codes.h"
#include "support/module_host.h"

namespace {

TEST(NotificationModule, AMessageIsFollowedByWhatChangedSinceStartUp) {
    testing_support::ModuleHost app;
    auto document = std::make_unique<host::Document>();
    host::Layer& layer = document->InsertLayer(0, u"Lines");
    host::Document& doc = *document;
    app.Host().SetDocument(std::move(document));
    host::Art* path = nullptr;
    ASSERT_EQ(doc.NewArt(host::ArtType::path, kHostPlaceInsideLast, layer.Group(), &path), kHostOK);

    std::vector<std::string> sent;
    app.Host().messageSink = [&](const char* caller, const char*, void* subject, HostArt, void*) -> HostErr {
        if (std::string(caller) == "AI Notifier") sent.push_back(app.Host().notifiers.Find(subject)->type);
        return kHostOK;
    };
    ASSERT_EQ(app.Startup(), 0);
    EXPECT_TRUE(sent.empty()) << "the plug-in hears of changes made after its start-up";

    doc.NoteChange(*path);
    EXPECT_TRUE(sent.empty()) << "nothing is sent between messages";
    EXPECT_EQ(app.Send("AI Menu", "AI Update"), 0);
    EXPECT_EQ(sent, (std::vector<std::string>{"AI Art Objects Changed Notifier", "AI Document Changed Notifier"}));
    app.Host().messageSink = nullptr;
    EXPECT_EQ(app.Shutdown(), 0);
}

}  // namespace
