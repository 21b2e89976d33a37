// Fixture of the management dialog tests: a fresh engineer with the built-in post
// types and taxonomies, a test session whose failures are test failures, modeless
// dialogs under a frame window for the tests that drive a manager directly, and
// scripted message boxes that check their text and flags.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/ZoEngineer.h"
#include "platform/afx.h"
#include "platform/testing.h"
#include "resources/resource.h"
#include "support/WindowTexts.h"

constexpr UINT kRefusalBox = MB_OK | MB_ICONEXCLAMATION;
constexpr UINT kDeletionBox = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;

class ManageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engineer = CZoEngineer::createInstance();
        engineer->resetToBuiltIns();
    }
    void TearDown() override {
        dialog.reset();
        frame.reset();
        CZoEngineer::destroyInstance();
    }

    // Creates dialog as a modeless window of its template under a frame; it lives
    // until the test ends.
    template <typename Dialog>
    Dialog& show(std::unique_ptr<Dialog> created, UINT templateId) {
        frame = std::make_unique<CWnd>();
        EXPECT_TRUE(frame->CreateTopLevel(u"test frame", 900, 700));
        Dialog& shown = *created;
        dialog = std::move(created);
        EXPECT_TRUE(shown.Create(templateId, frame.get())) << "template " << templateId;
        shown.ShowWindow(SW_SHOW);
        return shown;
    }

    // The next message box must show string id with flags; it is answered with answer.
    void expectBox(unsigned id, UINT flags, int answer) {
        session.expectMessageBox([id, flags, answer](const zo::testing::MessageBoxCall& box) {
            EXPECT_EQ(box.text.toUtf8(), loadString(id).toUtf8()) << "message box, expected string " << id;
            EXPECT_EQ(box.flags, flags) << "flags of the box of string " << id;
            return answer;
        });
    }

    CZoPostType* addPostType(const CString& identifier, const CString& label, int count = 0) {
        EXPECT_TRUE(engineer->addUserPostType(identifier, label, CString())) << identifier.toUtf8();
        CZoPostType* postType = engineer->getPostType(identifier);
        if (postType) postType->setCount(count);
        return postType;
    }

    int postTypeCount() const {
        std::vector<CZoPostType*> all;
        return engineer->getAllPostTypes(all);
    }

    zo::testing::Session session{[](const std::string& what) { ADD_FAILURE() << what; }};
    CZoEngineer* engineer = nullptr;
    std::unique_ptr<CWnd> frame;
    std::unique_ptr<CDialog> dialog;
};
