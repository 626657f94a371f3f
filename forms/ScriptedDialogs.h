// SPDX-License-Identifier: Apache-2.0
// Dialogs that answer from a script instead of asking a user: for the tests
// and the screenshot driver, which run the real windows without anyone at
// the screen.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "forms/UiDialogs.h"

namespace ravelin::forms {

class ScriptedDialogs : public UiDialogs {
 public:
  struct FileRequest {
    QString title;
    QString filter;
    QString start;  // the folder or preselected file the dialog would start with
  };
  struct ShownMessage {
    QString caption;
    QString text;
  };

  // The answer to the next file or folder request: a path, or none for "cancelled".
  void QueueFile(const std::optional<QString>& answer) { answers_.push_back(Given(answer)); }
  // The answer to the next request for several files; an empty list cancels.
  void QueueFiles(const QStringList& answer) { answers_.push_back({!answer.isEmpty(), answer}); }

  // The answer to the next request for a file to write.
  void QueueSaveFile(const std::optional<QString>& answer) {
    saveAnswers_.push_back(Given(answer));
  }

  // Runs while a message box would be open, before it "closes"; lets a test
  // look at the window exactly then.
  std::function<void(const ShownMessage&)> onMessage;

  std::optional<QString> OpenFile(QWidget*, const QString& title, const QString& filter,
                                  const QString& start) override {
    requests.push_back({title, filter, start});
    return First(Next(answers_));
  }

  QStringList OpenFiles(QWidget*, const QString& title, const QString& filter, const QString& start) override {
    requests.push_back({title, filter, start});
    const Answer answer = Next(answers_);
    return answer.given ? answer.paths : QStringList();
  }

  std::optional<QString> ChooseFolder(QWidget*, const QString& title, const QString& start) override {
    requests.push_back({title, QString(), start});
    return First(Next(answers_));
  }

  std::optional<QString> SaveFile(QWidget*, const QString& title, const QString& filter,
                                  const QString& start) override {
    saveRequests.push_back({title, filter, start});
    return First(Next(saveAnswers_));
  }

  void Message(QWidget*, const QString& caption, const QString& text) override {
    messages.push_back({caption, text});
    if (onMessage) onMessage(messages.back());
  }

  // The answer to the next question; an unscripted question is answered
  // "Nein", its default.
  void QueueAnswer(bool yes) { questionAnswers_.push_back(yes); }

  bool Ask(QWidget*, const QString& caption, const QString& text) override {
    questions.push_back({caption, text});
    if (questionAnswers_.empty()) return false;
    const bool yes = questionAnswers_.front();
    questionAnswers_.pop_front();
    return yes;
  }

  std::size_t PendingAnswers() const { return answers_.size(); }

  std::vector<FileRequest> requests;
  std::vector<FileRequest> saveRequests;
  std::vector<ShownMessage> messages;
  std::vector<ShownMessage> questions;

 private:
  struct Answer {
    bool given;  // false: the user cancels
    QStringList paths;
  };
  static Answer Given(const std::optional<QString>& answer) {
    return {answer.has_value(), answer ? QStringList{*answer} : QStringList()};
  }
  // An unscripted request counts as cancelled.
  static Answer Next(std::deque<Answer>& answers) {
    if (answers.empty()) return {false, {}};
    Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  static std::optional<QString> First(const Answer& answer) {
    if (!answer.given || answer.paths.isEmpty()) return std::nullopt;
    return answer.paths.front();
  }

  std::deque<Answer> answers_;
  std::deque<Answer> saveAnswers_;
  std::deque<bool> questionAnswers_;
};

}  // namespace ravelin::forms
