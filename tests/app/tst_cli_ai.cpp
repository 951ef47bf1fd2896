#include "tests/app/tool.h"
#include "tests/content/test_server.h"

using namespace mosslantern;
using namespace Qt::StringLiterals;

class CliAiTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_tool = std::make_unique<Tool>();
        m_tool->write(u"example.txt"_s, "hook\n");
    }

    void variationsKeepTheirNumbers()
    {
        const QByteArray list = R"([{"z":1.0,"a":12345678901234567890},{"b":[]}])";
        const TestServer server(TestServer::always(chatAnswer(list)));
        use(server);
        QCOMPARE(m_tool->run(u"preferences set openAiApiKey stored-key"_s).status, 0);
        m_tool->setVariable(u"OPENAI_API_KEY"_s, u"other-key"_s);
        const Outcome outcome = variations(u" --count 2"_s);
        QVERIFY2(outcome.succeeded(), outcome.all());
        QByteArray packed = outcome.out;
        QCOMPARE(packed.replace('\n', "").replace(' ', ""), list);
        QCOMPARE(server.requests().size(), 1);
        QVERIFY(server.requests()[0].contains("Bearer stored-key\r\n"));
        QVERIFY(server.requests()[0].contains("our-goal"));
    }

    void generatingFromVariations()
    {
        const TestServer server(TestServer::always(chatAnswer(
            R"([{"slides":[{"main":"A"}]},{"no":"slides"},{"slides":[{"main":"B"},{"main":"C"}]}])")));
        use(server);
        m_tool->setVariable(u"OPENAI_API_KEY"_s, u"variable-key"_s);
        m_tool->writePicture(u"a.png"_s, Qt::red);
        QCOMPARE(m_tool->run(u"import a.png"_s).status, 0);
        const Outcome outcome =
            m_tool->run(u"generate --ai --prompt goal --content example.txt --count 5 --json"_s);
        QCOMPARE(outcome.status, 1);
        QVERIFY(outcome.err.contains("the AI service wrote 3 of 5 variations\n"));
        QVERIFY2(outcome.err.endsWith("\nmosslantern-cli: 1 of 3 variations hold no slides\n"),
                 outcome.err.constData());
        const QJsonArray made = outcome.json().array();
        QCOMPARE(made.size(), 2);
        QCOMPARE(made[1][u"slides"_s][1][u"text"_s], u"C"_s);
        QVERIFY(server.requests()[0].contains("Bearer variable-key\r\n"));
        // Nothing but the command line's own preferences may keep a key.
        QCOMPARE(m_tool->run(u"preferences get openAiApiKey"_s).out, "\n");
    }

    void failures()
    {
        const Outcome keyless = variations();
        QVERIFY2(keyless.failed(1, u"needs a key"_s), keyless.all());

        const TestServer server(TestServer::always(httpAnswer("wrong key: secret-key", "401 Unauthorized")));
        use(server);
        m_tool->setVariable(u"OPENAI_API_KEY"_s, u"secret-key"_s);
        const Outcome refused = variations();
        QCOMPARE(refused.status, 1);
        QVERIFY(refused.out.isEmpty());
        QVERIFY(refused.error().contains(u"OpenAI API Error: wrong key"_s));
        QVERIFY(refused.error().contains(
            u"mosslantern-cli: AI generation failed: the service refused with status 401: wrong key: "_s));
        QVERIFY(!refused.err.contains("secret-key"));

        m_tool->setVariable(u"OPENAI_BASE_URL"_s, u"http://user:secret@example.org/v1"_s);
        const Outcome misdirected = variations();
        QVERIFY2(misdirected.failed(1, u"is not one that can be used (the variable "
                                       "OPENAI_BASE_URL must hold https://"_s),
                 misdirected.all());
        QVERIFY(!misdirected.err.contains("secret"));
    }

    void interruptedWhileWaiting()
    {
        const TestServer server([](QTcpSocket *) {});
        use(server);
        m_tool->setVariable(u"OPENAI_API_KEY"_s, u"key"_s);
        const auto process = m_tool->prepare(command);
        process->start();
        QTRY_COMPARE(server.requests().size(), 1);
        ::kill(static_cast<pid_t>(process->processId()), SIGINT);
        const Outcome outcome = Tool::finish(*process);
        QCOMPARE(outcome.status, 130);
        QVERIFY2(outcome.out.isEmpty() && outcome.err.isEmpty(), outcome.err.constData());
    }

private:
    void use(const TestServer &server) { m_tool->setVariable(u"OPENAI_BASE_URL"_s, server.serviceUrl()); }

    Outcome variations(const QString &more = {}) const { return m_tool->run(command + more); }

    const QString command = u"variations --prompt our-goal --content example.txt"_s;
    std::unique_ptr<Tool> m_tool;
};

QTEST_GUILESS_MAIN(CliAiTest)
#include "tst_cli_ai.moc"
