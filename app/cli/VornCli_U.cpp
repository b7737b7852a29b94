// The headless runner: option parsing, session set-up and the subcommands.
#include "app/cli/VornCli_U.h"

#include "app/cli/VornCliRelatorio_U.h"
#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/data/NValorImportado_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMDireitoUsuario_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NDicionarioDataSet_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/NTabelaObjetos_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/framework/Nutilselecao_U.h"
#include "host/framework/Ninicializacao_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/schema/HostSchema_U.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace Vorncli {

namespace {

// Kept apart from Exception so that Executar can answer a wrong call with SaidaUso and a failed
// run with SaidaErro. Its handler has to stand before the general ones, because the first matching
// catch wins.
struct ErroUso : Exception
{
    using Exception::Exception;
};

// A --select the class cannot take: exit 1 with the name and the reason.
struct ErroSelecao : Exception
{
    ErroSelecao(const QString& nome, const QString& mensagem) : Exception(mensagem), m_nome(nome) {}
    const QString& Nome() const { return m_nome; }

private:
    // The selection name as the user typed it, suffix included; Executar prints it before the
    // message.
    QString m_nome;
};

// The command line as parsed, before anything is opened. An empty text means the option was not
// given. An option with a single value keeps the last one when repeated, while selecao, respostas
// and posicionais collect theirs in the order given.
struct Opcoes
{
    // The first argument that is not an option; the ones after it go to posicionais.
    QString comando;
    // banco and pg exclude each other, which Interpretar checks. With both empty the run uses
    // BancoPadrao().
    QString banco;
    QString pg;
    QString plugins;
    QString usuario = QStringLiteral("admin");
    QString formato = QStringLiteral("table");
    bool demo = false;
    bool arvore = false;
    bool importacao = false;
    bool ajuda = false;
    bool job = false;        // run as the job executor
    QString objeto;          // --object: only this result
    QString acao;            // --action: run after the process
    QString relatorio;       // --report: file the reports go to
    QString modelo;          // --template: report of `open`
    QStringList selecao;     // Name=value
    QStringList respostas;
    QStringList posicionais; // class, then name=value pairs
};

// The options of results, actions, jobs and reports.
template<class Valor> bool InterpretarExtra(Opcoes& o, const QStringList& args, int& i, Valor&& valor)
{
    // The reference stays bound to the option's own text, so it still names the option after valor
    // has moved i on to the value.
    const QString& a = args[i];
    if (a == QLatin1String("--job"))
        o.job = true;
    else if (a == QLatin1String("--object"))
        o.objeto = valor(i, a);
    else if (a == QLatin1String("--action"))
        o.acao = valor(i, a);
    else if (a == QLatin1String("--template"))
        o.modelo = valor(i, a);
    else if (a == QLatin1String("--report")) {
        // The extension is checked while parsing, so a bad file name ends the run before a
        // database is opened or a process has run.
        o.relatorio = valor(i, a);
        if (!TnServicoRelatorioArquivo::ExtensaoValida(o.relatorio))
            throw ErroUso(QStringLiteral("O relatório deve ser um arquivo .pdf ou .txt: %1").arg(o.relatorio));
    } else
        return false;
    // True tells Interpretar that the argument was consumed, along with its value if it takes one;
    // false lets it go on to the unknown-option test.
    return true;
}

Opcoes Interpretar(const QStringList& args)
{
    Opcoes o;
    // Takes the next argument whatever it looks like, even one that starts with "--", and moves
    // the caller's i onto it so the loop does not read it again. For {"open", "--format", "csv"}
    // with i = 1 it returns args[2] and leaves i at 2; the loop then goes to 3 and ends.
    auto valor = [&](int& i, const QString& nome) {
        if (i + 1 >= args.size())
            throw ErroUso(QStringLiteral("A opção %1 precisa de um valor.").arg(nome));
        return args[++i];
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            o.ajuda = true;
        else if (a == QLatin1String("--db"))
            o.banco = valor(i, a);
        else if (a == QLatin1String("--pg"))
            o.pg = valor(i, a);
        else if (a == QLatin1String("--plugins"))
            o.plugins = valor(i, a);
        else if (a == QLatin1String("--user"))
            o.usuario = valor(i, a);
        else if (a == QLatin1String("--select"))
            o.selecao << valor(i, a);
        else if (a == QLatin1String("--answer"))
            o.respostas << valor(i, a);
        else if (a == QLatin1String("--format")) {
            // Lowercased here, so "CSV" is accepted and the later code can compare with "csv"
            // exactly.
            o.formato = valor(i, a).toLower();
            if (o.formato != QLatin1String("table") && o.formato != QLatin1String("csv"))
                throw ErroUso(QStringLiteral("Formato desconhecido: %1 (use table ou csv).").arg(o.formato));
        } else if (a == QLatin1String("--demo"))
            o.demo = true;
        else if (a == QLatin1String("--tree"))
            o.arvore = true;
        else if (a == QLatin1String("--import"))
            o.importacao = true;
        else if (InterpretarExtra(o, args, i, valor))
            continue;
        else if (a.startsWith(QLatin1String("--")))
            throw ErroUso(QStringLiteral("Opção desconhecida: %1").arg(a));
        else if (o.comando.isEmpty())
            o.comando = a;
        else
            o.posicionais << a;
    }
    // Checked after the loop, so the order of the two options on the command line does not matter.
    if (!o.banco.isEmpty() && !o.pg.isEmpty())
        throw ErroUso(QStringLiteral("Use --db ou --pg, não os dois."));
    return o;
}

// "Name=value" split at the first "="; a usage error otherwise.
std::pair<QString, QString> Par(const QString& texto)
{
    const int p = texto.indexOf(QLatin1Char('='));
    // Covers both a missing "=" (-1) and a text that starts with it (0), which would have no name.
    if (p <= 0)
        throw ErroUso(QStringLiteral("Esperado NOME=valor: %1").arg(texto));
    // Only the name is trimmed. The value keeps its spaces and any further "=", so "pFiltro=a=b"
    // gives "pFiltro" and "a=b", and "pFiltro=" gives an empty value.
    return {texto.left(p).trimmed(), texto.mid(p + 1)};
}

// Guesses the type of a selection value from its text, because no class and so no column is known
// yet. ConferirSelecao later replaces the guess by the column's own reading where there is such a
// column.
QVariant ValorSelecao(const QString& texto)
{
    const QDate d = StrToDateDef(texto);
    // The slash is required too, so a text the date parser happens to take without one is still
    // read as a number or a text. "01/01/2026" becomes a date, "42" and "042" the number 42, and
    // "1,5" stays text.
    if (d.isValid() && texto.contains(QLatin1Char('/')))
        return d;
    bool ok = false;
    const qlonglong n = texto.toLongLong(&ok);
    if (ok)
        return n;
    return texto;
}

// One line of the terminal, without echo when it is one.
QString LerLinhaSemEco(QTextStream& erros, const char* pergunta, bool terminal)
{
    // The prompt goes to the error stream, apart from the results, and is flushed because the read
    // below blocks.
    erros << pergunta << Qt::flush;
    termios antigo{};
    if (terminal) {
        tcgetattr(STDIN_FILENO, &antigo);
        // Echo is switched off in a copy; the untouched settings in antigo are what is put back
        // after the line is read.
        termios sem = antigo;
        sem.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &sem);
    }
    std::string linha;
    // At the end of the input the line stays empty, which the caller sees as an empty password.
    std::getline(std::cin, linha);
    if (terminal)
        tcsetattr(STDIN_FILENO, TCSANOW, &antigo);
    // The Enter key is not echoed either, so the line break has to be written here.
    erros << "\n" << Qt::flush;
    return QString::fromStdString(linha);
}

// The first administrator's password: VORN_ADMIN_PASSWORD, else asked twice in a terminal
// (once from a pipe).
QString LerSenhaTerminal(QTextStream& erros)
{
    // A variable that is set but empty counts as not set, and the password is then read from the
    // input.
    const QString env = qEnvironmentVariable("VORN_ADMIN_PASSWORD");
    if (!env.isEmpty())
        return env;
    const bool terminal = isatty(STDIN_FILENO);
    const QString senha = LerLinhaSemEco(erros, "Senha do administrador \"admin\": ", terminal);
    // An empty answer is returned as it is, without a second question. A pipe is read once, since
    // a confirmation guards against typing errors nobody can see.
    if (senha.isEmpty() || !terminal)
        return senha;
    if (LerLinhaSemEco(erros, "Confirme a senha: ", terminal) != senha)
        throw Exception(QStringLiteral("A confirmação não confere com a senha."));
    return senha;
}

// The selection names every run takes: the session's company and branch.
bool EhNomeSessao(const QString& nome)
{
    // Shared by AplicarSelecao, which turns these names into session state, and ConferirSelecao,
    // which does not look for them among the class's own names. Both must agree on the list.
    return nome.compare(QLatin1String("CodigoEmpresa"), Qt::CaseInsensitive) == 0
        || nome.compare(QLatin1String("CodigoEstab"), Qt::CaseInsensitive) == 0;
}

bool EmpresaCadastrada(int codigo)
{
    // Whether a row came back is the whole answer, so the selected constant is not read.
    return ConexaoHost()
        .ExecuteQuery(QStringLiteral("select 1 from EMPRESA where CODIGOEMPRESA = :empresa"),
                      QVariantMap{{QStringLiteral("empresa"), codigo}})
        ->Next();
}

// The session of one run: connection, plug-ins, user, dialogs, progress printer.
class Sessao
{
public:
    // Sets up in order: schema, packages, connection, dialogs, progress. With conectar false no
    // connection object is made, so Con() and Logar() must not be called on such a session.
    Sessao(const Opcoes& o, QTextStream& erros, bool conectar) : m_erros(erros)
    {
        Nhostschema::Carregar();
        ConfigConexao cfg;
        if (!o.pg.isEmpty()) {
            cfg = ConfigConexao::PostgreSQL(o.pg);
        } else if (conectar) {
            // the connection creates a missing file and its folders for this user only
            cfg = ConfigConexao::SQLiteArquivo(o.banco.isEmpty() ? BancoPadrao() : o.banco);
        }
        QStringList errosPacotes;
        // The folder has to be set before the packages are loaded, or the load below would not use
        // it.
        if (!o.plugins.isEmpty())
            Nutilpacote::SetPastaPlugins(o.plugins);
        // A package that fails to load gives a warning and the run goes on. A class it would have
        // registered is then reported as not registered by CriarPorNome.
        Nutilpacote::CarregarPacotes(QString(), &errosPacotes);
        for (const QString& e : errosPacotes)
            m_erros << "aviso: " << e << "\n";
        if (conectar) {
            m_con = std::make_unique<TnDMConexao>(cfg);
            m_con->Interativo = false;
            // The host receives a plain pointer while m_con keeps the ownership, so the destructor
            // has to clear it before the connection goes away.
            SetnDMConexao(m_con.get());
        }
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Padrao);
        for (const QString& r : o.respostas) {
            bool ok = false;
            // A whole number is passed as the index of a button and anything else as its text, so
            // "1" picks the second button and is not looked up as a caption. The answers are
            // queued in command-line order.
            const int i = r.toInt(&ok);
            if (ok)
                m_dialogos->Responder(i);
            else
                m_dialogos->Responder(r);
        }
        m_dialogosAnteriores = SetDialogos(m_dialogos);
        // The callback captures this, so the registration must end before the object does;
        // m_progresso is the handle for that.
        m_progresso = ObservarProgressos([this](const TnFraProgresso& p) { MostrarProgresso(p); });
        // The clock must be running before MostrarProgresso reads the elapsed time.
        m_relogio.start();
    }
    // Undoes the constructor, with the process-wide state put back so that a later session starts
    // from nothing. The order matters, since the members, the connection among them, are destroyed
    // only after this body has run.
    ~Sessao()
    {
        // Comes first, so that nothing that happens during the rest of the teardown calls back
        // into this object.
        DeixarDeObservarProgressos(m_progresso);
        SetDialogos(m_dialogosAnteriores);
        // Must come before the packages are unloaded: an object whose class lives in a library
        // needs that library's code for its destructor.
        Nutilform::DestruirTodosDM();
        Nutilpacote::DescarregarPacotes();
        // m_con is still alive here; once this body ends it is freed, and the host would be left
        // with a dangling pointer.
        SetnDMConexao(nullptr);
        nDMDireitoUsuario()->SetArmazem(nullptr);
        Nutilsessao::SetUsuario(0, QString(), false);
        SelecaoAtual().Limpar();
    }
    // Valid only for a session made with conectar true, as m_con is null otherwise.
    TnDMConexao& Con() { return *m_con; }
    // Questions asked during the run and the answers taken.
    void MostrarPerguntas()
    {
        for (const auto& r : m_dialogos->Transcricao())
            m_erros << "[pergunta] " << r.texto << " => " << r.captions.value(r.resposta) << "\n";
    }

    void Logar(const QString& login) { LogarUsuario(*m_con, login); }

    // The company and branch of the selection are the session's: whole numbers.
    void AplicarSelecao(const QStringList& pares)
    {
        // Starts from an empty selection, so nothing outside this command line filters the run.
        SelecaoAtual().Limpar();
        for (const QString& s : pares) {
            const auto [nome, valor] = Par(s);
            if (EhNomeSessao(nome)) {
                bool ok = false;
                // toInt refuses an empty text, a fraction or a number beyond int, and the pair
                // then ends the run with an ErroSelecao: "12" is taken, "12a" is not.
                const int codigo = valor.trimmed().toInt(&ok);
                const bool empresa = nome.compare(QLatin1String("CodigoEmpresa"), Qt::CaseInsensitive) == 0;
                if (!ok)
                    throw ErroSelecao(nome, QStringLiteral("\"%1\" não é um código de %2 válido.")
                                                .arg(valor, empresa ? QStringLiteral("empresa") : QStringLiteral("estabelecimento")));
                if (empresa) {
                    SetEmpresaAtiva(codigo, -1);
                } else {
                    // The branch is kept under two session variables, and both must get the same
                    // code.
                    SetExternalVar(QStringLiteral("gCodigoEstabAtiva"), QString::number(codigo));
                    SetExternalVar(QStringLiteral("gCodigoEstab"), QString::number(codigo));
                }
                // Besides setting the session, the code also enters the selection, as an int and
                // not through ValorSelecao.
                SelecaoAtual().Add(nome, codigo);
                continue;
            }
            // Entered with a guessed type for now. Whether the class uses the name at all is
            // checked by ConferirSelecao once the class exists.
            SelecaoAtual().Add(nome, ValorSelecao(valor));
        }
    }

private:
    void MostrarProgresso(const TnFraProgresso& p)
    {
        // at most a few lines a second, and the last step of a bar
        const bool fim = p.Total().maximo > 0 && p.Total().posicao >= p.Total().maximo;
        // The first call prints whatever the clock says, because m_ultimo is still -1. After a
        // line at 1200 ms a call at 1500 is dropped and one at 1700 is printed; a finished bar is
        // printed at once, so its last count is not lost.
        if (!fim && m_ultimo >= 0 && m_relogio.elapsed() - m_ultimo < 500)
            return;
        m_ultimo = m_relogio.elapsed();
        m_erros << "[progresso] ";
        if (!p.Total().texto.isEmpty())
            m_erros << p.Total().texto << " ";
        if (p.Total().maximo > 0)
            m_erros << p.Total().posicao << "/" << p.Total().maximo;
        if (!p.Parcial().texto.isEmpty())
            m_erros << " - " << p.Parcial().texto;
        m_erros << "\n" << Qt::flush;
    }

    // A reference: the stream has to outlive the session, whose destructor and callbacks may still
    // lead to writes.
    QTextStream& m_erros;
    std::unique_ptr<TnDMConexao> m_con;
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_dialogosAnteriores;
    // The handle given by ObservarProgressos, needed to end the observation.
    int m_progresso = 0;
    QElapsedTimer m_relogio;
    // The clock's time at the last printed line, in milliseconds; -1 while none has been printed.
    qint64 m_ultimo = -1;
};

// The CSV text of a result, written straight into one buffer that grows as needed.
class TextoCsv
{
public:
    // Room for `n` more characters; Avancar(k) keeps the k written there.
    char16_t* Espaco(qsizetype n)
    {
        // The string's size is the room available and m_n the part in use. Growth at least
        // doubles, so the copying stays small over many rows. On an empty buffer a request for 10
        // characters gives max(0, 0 + 10 + 65536) = 65546.
        if (m_n + n > m_texto.size())
            m_texto.resize(std::max(m_texto.size() * 2, m_n + n + 65536));
        // The pointer holds only until the next call of Espaco, which may move the buffer.
        return reinterpret_cast<char16_t*>(m_texto.data()) + m_n;
    }
    // k may not exceed the room last asked for with Espaco; no check is made here.
    void Avancar(qsizetype k) { m_n += k; }
    qsizetype Tamanho() const { return m_n; }
    void Caractere(char16_t c)
    {
        *Espaco(1) = c;
        ++m_n;
    }
    // A value, quoted when it holds a comma, a quote or a line break, its quotes doubled.
    void Valor(QStringView s)
    {
        const char16_t* const ini = s.utf16();
        const char16_t* const fim = ini + s.size();
        const char16_t* p = ini;
        // Looks for the first character that forces quotes. Most of the cost is saved when there
        // is none, as the text is then copied in one go.
        while (p != fim && *p != u',' && *p != u'"' && *p != u'\n')
            ++p;
        // Room for the worst case, where every character is a quote and is doubled, plus the two
        // outer quotes. The three characters a"b reserve 2 * 3 + 2 = 8 and use 6: "a""b".
        char16_t* d = Espaco(2 * s.size() + 2);
        if (p == fim) {
            m_n += std::copy(ini, fim, d) - d;
            return;
        }
        char16_t* const inicio = d;
        *d++ = u'"';
        for (p = ini; p != fim; ++p) {
            if (*p == u'"')
                *d++ = u'"';
            *d++ = *p;
        }
        *d++ = u'"';
        // Counts what was really written; the unused rest of the reserved room is overwritten by
        // the next value.
        m_n += d - inicio;
    }
    // A value for programs: numbers with "." as decimal separator, nothing for null.
    void Celula(const TField& f)
    {
        // Decimal and floating fields are written straight into the buffer without a text in
        // between. TamanhoTexto is the room reserved for one number, and EscreverTexto returns how
        // much of it was used.
        if (f.DataType() == ftFMTBcd || f.DataType() == ftFloat) {
            if (!f.IsNull())
                Avancar(f.AsDecimal().EscreverTexto(Espaco(Decimal::TamanhoTexto)));
            return;
        }
        // An invalid variant is a null, and the cell stays empty between its commas.
        const QVariant v = f.Value();
        if (!v.isValid())
            return;
        // The type test makes the cast valid: the text is read where it lies in the variant,
        // without a copy. Whole numbers take the decimal writer as well, and the remaining kinds
        // go through AsString with quotes where needed.
        if (f.IsText() && v.typeId() == QMetaType::QString)
            Valor(*static_cast<const QString*>(v.constData()));
        else if (f.IsNumeric() && (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong))
            Avancar(Decimal(qint64(v.toLongLong())).EscreverTexto(Espaco(Decimal::TamanhoTexto)));
        else
            Valor(f.AsString());
    }
    QString Texto()
    {
        // Cuts off the room that was reserved and not used. The text is then moved out while m_n
        // keeps its count, so this is called once, after the last write.
        m_texto.resize(m_n);
        return std::move(m_texto);
    }

private:
    // Its size is the room reserved, not the length of the text, until Texto() cuts it.
    QString m_texto;
    qsizetype m_n = 0;
};

// The rows as CSV, written once all are read; `cabecalho` false leaves out the line of names
// (the pages after the first of a walk).
void ImprimirCsv(TnClientDataSet& ds, const std::vector<TField*>& campos, QTextStream& saida, bool cabecalho = true)
{
    TextoCsv texto;
    // Writes one line with the given cell writer, so the names and the rows share the same commas
    // and line ends.
    const auto linha = [&](const auto& valor) {
        for (size_t i = 0; i < campos.size(); ++i) {
            if (i > 0)
                texto.Caractere(u',');
            valor(*campos[i]);
        }
        texto.Caractere(u'\n');
    };
    // The header holds the field names and not the captions, as the output is meant for programs.
    if (cabecalho)
        linha([&](const TField& f) { texto.Valor(f.FieldName()); });
    // Makes one reservation after the first row. With a header of 20 characters and a first row of
    // 30 the text is 50 long, so 100 records ask for 5000 more. It is an estimate: longer rows
    // still make the buffer grow.
    bool reservado = false;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        linha([&](const TField& f) { texto.Celula(f); });
        // room for every row at the size of the first
        if (!reservado)
            texto.Espaco(texto.Tamanho() * ds.RecordCount());
        reservado = true;
    }
    // straight to the stream's file when it has one: one conversion, one write
    QIODevice* arquivo = saida.device();
    if (arquivo && saida.encoding() == QStringConverter::Utf8) {
        // Text already waiting in the stream, such as a "== NAME ==" title, must reach the device
        // before the rows that bypass the stream.
        saida.flush();
        arquivo->write(texto.Texto().toUtf8());
    } else {
        saida << texto.Texto();
    }
}

// Prints the rows already loaded in the dataset and leaves its cursor where it was. A closed
// dataset or one without fields prints nothing, not even a header.
void ImprimirDataSet(TnClientDataSet& ds, const QString& formato, QTextStream& saida)
{
    if (!ds.Active() || ds.FieldCount() == 0)
        return;
    const bool csv = formato == QLatin1String("csv");
    std::vector<TField*> campos;
    // CSV takes the hidden fields too, while a table shows only the visible ones.
    for (int i = 0; i < ds.FieldCount(); ++i)
        if (ds.Fields(i)->Visible || csv)
            campos.push_back(ds.Fields(i));
    const TBookmark marca = ds.GetBookmark();
    // Runs on each way out, the early return of the CSV branch and exceptions included. The
    // bookmark is tested first because there may have been no current row to mark.
    const auto restaurar = qScopeGuard([&] {
        if (marca && ds.BookmarkValid(marca))
            ds.GotoBookmark(marca);
    });
    if (csv) {
        ImprimirCsv(ds, campos, saida);
        return;
    }
    // The rows are kept as texts, since no line can be printed before the widest value of each
    // column is known.
    std::vector<QStringList> linhas;
    QStringList cab;
    for (TField* f : campos)
        cab << f->Caption();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList l;
        for (TField* f : campos)
            l << f->DisplayText();
        linhas.push_back(l);
    }
    std::vector<int> larg(campos.size());
    for (size_t i = 0; i < campos.size(); ++i) {
        // Starts from the caption's length, so a column is never narrower than its title, even
        // without rows.
        larg[i] = int(cab[int(i)].size());
        for (const QStringList& l : linhas)
            larg[i] = std::max(larg[i], int(l[int(i)].size()));
    }
    auto linha = [&](const QStringList& l) {
        QStringList x;
        for (size_t i = 0; i < campos.size(); ++i) {
            // Numbers are set to the right so that their digits line up, and so is their caption,
            // because the header passes through this same function.
            const bool direita = campos[i]->IsNumeric();
            x << (direita ? l[int(i)].rightJustified(larg[i]) : l[int(i)].leftJustified(larg[i]));
        }
        QString texto = x.join(QStringLiteral(" | "));
        // The padding of the last column would leave blanks at the end of the line.
        while (texto.endsWith(QLatin1Char(' ')))
            texto.chop(1);
        saida << texto << "\n";
    };
    linha(cab);
    QStringList sep;
    for (int w : larg)
        sep << QString(w, QLatin1Char('-'));
    // "-+-" is as long as " | ", which keeps the crossings under the bars. Widths of 3 and 5 give
    // "----+------", with the plus at the fifth character, where the rows have their bar.
    saida << sep.join(QStringLiteral("-+-")) << "\n";
    for (const QStringList& l : linhas)
        linha(l);
    saida << "(" << linhas.size() << (linhas.size() == 1 ? " linha)\n" : " linhas)\n");
}

// Administrators pass. Anyone else needs the right named "act" followed by the class name as
// given. It runs after the object is created, and before a process is executed or a register
// opened.
void ChecarDireito(const QString& classe)
{
    if (Nutilsessao::UsuarioAdministrador())
        return;
    if (!nDMDireitoUsuario()->TemDireito(QStringLiteral("act") + classe))
        throw Exception(QStringLiteral("Usuário sem direito de acesso a \"%1\"!").arg(classe));
}

// The caller owns the object returned and puts it in a unique_ptr. An unknown name is a usage
// error, since the class may just need another plug-in folder.
TnDM* CriarPorNome(const QString& classe)
{
    if (!Nutilform::ClasseRegistrada(classe))
        throw ErroUso(QStringLiteral("Classe \"%1\" não registrada. Verifique se a biblioteca que a contém foi carregada.").arg(classe));
    TnDM* dm = Nutilform::CriarDMNovo(classe);
    // Set before anything else is done with the object, as there is no screen in this program.
    dm->ConfigurarSemTela();
    return dm;
}

// The value of a field for a text given on the command line (pt-BR numbers, dates ...); a text
// the field cannot take is refused at the field.
QVariant ValorDoCampo(TField* f, const QString& texto)
{
    try {
        // When the number cannot be normalized the typed text itself is converted, so the refusal
        // and its message come from the field.
        const QString numero = f->IsNumeric() ? Nutil::NormalizarNumeroDigitado(texto) : QString();
        return f->Converter(numero.isEmpty() ? texto : numero);
    } catch (const Exception& e) {
        // Any refusal becomes an EnField with the field's name, the form that ConferirSelecao,
        // Post and Delete catch to name the culprit.
        throw EnField(f->FieldName(), e.Message());
    }
}

// --select takes the names the class filters by besides the session's company and branch; on a
// register each value is read as its column's ("DataLctoCtb_MAIORIGUAL" as DATALCTOCTB). A process
// runs on a company that exists.
void ConferirSelecao(const Opcoes& o, TnDM& dm)
{
    // the names the host asks for before opening the class from the menu
    const QStringList usados = dm.PegarVerificaSelecao().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Null for a process, which has no columns to look up; the values then keep the type guessed
    // by ValorSelecao.
    auto* cad = dynamic_cast<TnDMClientDataSet*>(&dm);
    for (const QString& s : o.selecao) {
        const auto [nome, valor] = Par(s);
        // Has to stand before the session names are skipped below. The text is known to be a whole
        // number, because AplicarSelecao has already refused any other.
        if (nome.compare(QLatin1String("CodigoEmpresa"), Qt::CaseInsensitive) == 0 && dynamic_cast<TnDMPowerParam*>(&dm)
            && !EmpresaCadastrada(valor.trimmed().toInt()))
            throw ErroSelecao(nome, QStringLiteral("Empresa %1 não cadastrada.").arg(valor.trimmed()));
        if (EhNomeSessao(nome))
            continue;
        if (!usados.contains(nome, Qt::CaseInsensitive))
            throw ErroSelecao(nome, usados.isEmpty()
                                        ? QStringLiteral("%1 não usa seleção.").arg(dm.ClassName())
                                        : QStringLiteral("%1 não usa esta seleção; use %2.")
                                              .arg(dm.ClassName(), usados.join(QStringLiteral(", "))));
        // The lookup uses the name in capitals. Both suffixes are 11 characters long, so one chop
        // serves for either.
        QString coluna = nome.toUpper();
        if (coluna.endsWith(QLatin1String("_MAIORIGUAL")) || coluna.endsWith(QLatin1String("_MENORIGUAL")))
            coluna.chop(11);
        TField* f = cad ? cad->nClientDataSet->FindField(coluna) : nullptr;
        // A name the class uses without having a column for it is valid; the value entered by
        // AplicarSelecao stands.
        if (!f)
            continue;
        try {
            SelecaoAtual().Add(nome, ValorDoCampo(f, valor));
        } catch (const EnField& e) {
            // Turned into an ErroSelecao, so the message shows the name as typed on the command
            // line, with its suffix, and not the column.
            throw ErroSelecao(nome, e.Message());
        }
    }
}

int Init(const Opcoes& o, Sessao& s, QTextStream& saida, QTextStream& erros)
{
    // The password is passed as a function: the terminal is not asked unless PrepararBanco calls
    // it.
    const auto r = Ninicializacao::PrepararBanco(s.Con(), o.demo, [&] { return LerSenhaTerminal(erros); });
    saida << "Migrações aplicadas: " << r.migracoes << "\n";
    if (r.administradorCriado)
        saida << "Administrador \"admin\" criado.\n";
    if (r.demonstracao)
        saida << "Dados de demonstração incluídos.\n";
    return SaidaOk;
}

// SQLite keeps its journal, write-ahead log and shared memory in files beside the database. They
// go with it, since a leftover one could be taken as belonging to a new database of the same name.
// A file that is not there is no error.
void RemoverBancoSQLite(const QString& arquivo)
{
    for (const char* sufixo : {"", "-journal", "-wal", "-shm"})
        QFile::remove(arquivo + QString::fromLatin1(sufixo));
}

// init on a SQLite file not there yet makes the database under a temporary name beside it and
// renames it when all went well: a failed first run leaves no file behind.
int InitNovoSQLite(Opcoes o, QTextStream& saida, QTextStream& erros)
{
    const QString arquivo = QFileInfo(o.banco.isEmpty() ? BancoPadrao() : o.banco).absoluteFilePath();
    // Beside the final file and so in the same folder, which lets the rename work as a plain
    // change of name.
    const QString temporario = arquivo + QStringLiteral(".criando");
    // Clears what an interrupted earlier run may have left, so the database is built from nothing.
    RemoverBancoSQLite(temporario);
    o.banco = temporario;
    int codigo = SaidaErro;
    try {
        // The session lives inside the try block on purpose: at its end the connection is closed,
        // and only then may the file be renamed. On an exception it is likewise gone before the
        // handler deletes the files.
        Sessao sessao(o, erros, true);
        codigo = Init(o, sessao, saida, erros);
    } catch (const std::exception& e) {
        RemoverBancoSQLite(temporario);
        // An abort has no message of its own to show, but the line saying that no database was
        // created is still written.
        if (!dynamic_cast<const EAbort*>(&e))
            erros << "Erro: " << QString::fromUtf8(e.what()) << "\n";
        erros << "Nenhum banco de dados foi criado em " << arquivo << ". Corrija o problema e rode vorn-cli init de novo.\n";
        return dynamic_cast<const ErroUso*>(&e) ? SaidaUso : SaidaErro;
    }
    // QFile::rename does not overwrite. If the target has appeared in the meantime it fails, that
    // file stays untouched, and the temporary one is removed.
    if (!QFile::rename(temporario, arquivo)) {
        RemoverBancoSQLite(temporario);
        throw Exception(QStringLiteral("Não foi possível criar o banco de dados %1.").arg(arquivo));
    }
    return codigo;
}

int Classes(QTextStream& saida)
{
    // One class a line, followed by a tab and its library when one is known. Needs no connection,
    // so the command works without a database.
    for (const QString& c : Nutilform::ClassesRegistradas()) {
        const auto* info = Nutilform::FindClassInfo(c);
        saida << c;
        if (info && !info->biblioteca.isEmpty())
            saida << "\t" << info->biblioteca;
        saida << "\n";
    }
    return SaidaOk;
}

int Acoes(const Opcoes& o, QTextStream& saida, QTextStream& erros)
{
    QStringList falhas;
    // Actions that could not be made are reported as warnings; the rest are listed and the exit
    // code stays SaidaOk.
    Nutilaction::GerarAcoesMenu({}, &falhas);
    for (const QString& f : falhas)
        erros << "aviso: " << f << "\n";
    if (o.arvore) {
        saida << Nutilaction::ArvoreMenu(Nutilaction::AcoesMenu());
    } else {
        for (TnAction* a : Nutilaction::AcoesMenu().OrdenadasPorMenu())
            saida << a->Name << "\t" << a->Category << "\t" << a->Caption << "\n";
    }
    return SaidaOk;
}

// A paged selection walked whole: as CSV each page is written and dropped (memory stays flat
// whatever the rows); as a table every page is loaded first (the widths need all rows).
void ImprimirSelecaoPaginada(TnDataSetProvider& p, TnClientDataSet& ds, const QString& filtro, const QString& formato,
                             QTextStream& saida)
{
    if (formato != QLatin1String("csv")) {
        p.AbrirPaginas(ds, filtro);
        // The body is empty because each call adds the next page to the dataset; false tells that
        // there are no more.
        while (p.ProximaPagina(ds)) {
        }
        ImprimirDataSet(ds, formato, saida);
        return;
    }
    // The fields are gathered once and reused for each page. Hidden ones are included, as in the
    // CSV of ImprimirDataSet.
    std::vector<TField*> campos;
    for (int i = 0; i < ds.FieldCount(); ++i)
        campos.push_back(ds.Fields(i));
    bool primeira = true;
    // The callback runs with one page in the dataset. The flag is cleared after the first, so the
    // line of names appears once at the top.
    p.PercorrerPaginas(ds, filtro, [&] {
        ImprimirCsv(ds, campos, saida, primeira);
        primeira = false;
    });
}

// A run's result: a paged one walked page by page.
void ImprimirResultado(TnClientDataSet& ds, const QString& formato, QTextStream& saida)
{
    // Null both when the dataset has no provider and when the provider is of another kind; the
    // rows already loaded are then printed.
    auto* p = dynamic_cast<TnDataSetProvider*>(ds.Provider());
    if (p && p->Paginado() && ds.Active() && ds.State() == dsBrowse)
        ImprimirSelecaoPaginada(*p, ds, QString(), formato, saida);
    else
        ImprimirDataSet(ds, formato, saida);
}

// Results of a run: nClientDataSet then every published dataset and dictionary entry as
// "== NAME ==" / "== NAME[key] ==" blocks; with --object only that one (a published name or a
// dataset component of the process).
int ImprimirResultados(TnDMPowerParam& processo, const Opcoes& o, QTextStream& saida, QTextStream& erros)
{
    const auto conjuntos = Nutilresultado::Conjuntos(processo);
    if (o.objeto.isEmpty()) {
        for (const auto& c : conjuntos) {
            // The main result has no title, so a process that publishes nothing else gives plain
            // output a program can read.
            if (c.nome != QLatin1String("nClientDataSet"))
                saida << "== " << c.Titulo() << " ==\n";
            ImprimirResultado(*c.ds, o.formato, saida);
        }
        return SaidaOk;
    }
    bool achou = false;
    // Does not stop at the first match: the entries of a dictionary share one name and differ by
    // key, and each is printed under its keyed title.
    for (const auto& c : conjuntos)
        if (c.nome.compare(o.objeto, Qt::CaseInsensitive) == 0) {
            if (!c.chave.isNull())
                saida << "== " << c.Titulo() << " ==\n";
            ImprimirResultado(*c.ds, o.formato, saida);
            achou = true;
        }
    // Nothing published has this name, so a dataset component of the process is tried, first as
    // TnClientDataSet and then as TnClientDataSetMem. A closed one counts as not found.
    if (!achou) {
        TnClientDataSet* ds = processo.FindComponent<TnClientDataSet>(o.objeto);
        if (!ds)
            ds = processo.FindComponent<TnClientDataSetMem>(o.objeto);
        if (ds && ds->Active()) {
            ImprimirDataSet(*ds, o.formato, saida);
            achou = true;
        }
    }
    if (achou)
        return SaidaOk;
    // Dictionary entries repeat their name, which is listed once here.
    QStringList nomes;
    for (const auto& c : conjuntos)
        if (!nomes.contains(c.nome))
            nomes << c.nome;
    erros << "Objeto \"" << o.objeto << "\" não publicado pelo processo. Publicados: " << nomes.join(QStringLiteral(", ")) << "\n";
    return SaidaUso;
}

// --action: an action of the parameter component, else of the headless form model.
void ExecutarAcaoProcesso(TnDMPowerParam& processo, const QString& nome)
{
    if (TnAction* a = processo.npqPowerParam.FindAction(nome)) {
        a->Execute();
        return;
    }
    // The form model is made only when the parameter component lacks the action, and one that
    // exists already is reused.
    Nutilform::TnForm* form = processo.Form() ? processo.Form() : processo.CriarForm();
    if (TnAction* a = form->FindAction(nome)) {
        a->Execute();
        return;
    }
    throw ErroUso(QStringLiteral("Ação \"%1\" não existe em %2.").arg(nome, processo.ClassName()));
}

// --job: the run is the job executor from before the class is created.
struct ExecutorJobs
{
    // The flag is process-wide, so it is held only for the life of this object. The destructor
    // clears it only if this object set it.
    explicit ExecutorJobs(bool ligar) : m_ligado(ligar) { if (ligar) Nutil::SetEhExecutorJobs(true); }
    ~ExecutorJobs() { if (m_ligado) Nutil::SetEhExecutorJobs(false); }
    bool m_ligado;
};

// --report: the command's reports go to the file; the paths and page counts are printed after.
class DestinoRelatorio
{
public:
    // Without a file name m_servico stays null: the report library is not loaded and the host's
    // report service stays as it was.
    DestinoRelatorio(const QString& arquivo, QTextStream& saida) : m_saida(saida)
    {
        if (arquivo.isEmpty())
            return;
        m_servico = EntradaRelatorio().CriarServicoArquivo(QFileInfo(arquivo).absoluteFilePath());
        // From here on the reports of the host go to the file; the former service is kept for the
        // destructor.
        m_anterior = SetServicoRelatorio(m_servico);
    }
    // Run and Open declare this object before their data module, so it is destroyed last and its
    // lines follow the results. It also runs when an exception leaves the command, listing the
    // reports made until then.
    ~DestinoRelatorio()
    {
        if (!m_servico)
            return;
        SetServicoRelatorio(m_anterior);
        for (const auto& g : m_servico->Gerados())
            m_saida << "Relatório: " << g.arquivo << " (" << g.paginas << (g.paginas == 1 ? " página)\n" : " páginas)\n");
    }

private:
    QTextStream& m_saida;
    std::shared_ptr<TnServicoRelatorioArquivo> m_servico;
    std::shared_ptr<IServicoRelatorio> m_anterior;
};

int Run(const Opcoes& o, Sessao& sessao, QTextStream& saida, QTextStream& erros)
{
    if (o.posicionais.isEmpty())
        throw ErroUso(QStringLiteral("Informe a classe do processo: vorn-cli run CLASSE pAlias=valor ..."));
    const QString classe = o.posicionais.first();
    // The order of these three declarations matters. The report service and the job flag are in
    // place before the class is created, and since locals die in reverse order they remain until
    // it is destroyed.
    DestinoRelatorio destino(o.relatorio, saida);
    ExecutorJobs job(o.job);
    std::unique_ptr<TnDM> dm(CriarPorNome(classe));
    auto* processo = dynamic_cast<TnDMPowerParam*>(dm.get());
    // A registered class of another kind, such as a register, is a usage error and not a failed
    // run.
    if (!processo)
        throw ErroUso(QStringLiteral("A classe \"%1\" não é um processo.").arg(classe));
    ChecarDireito(classe);
    ConferirSelecao(o, *processo);
    // The first positional argument is the class, so the parameters start at 1.
    for (int i = 1; i < o.posicionais.size(); ++i) {
        const auto [alias, valor] = Par(o.posicionais[i]);
        TnParam* p = processo->npqPowerParam.VerificaParametro(alias);
        if (!p)
            throw ErroUso(QStringLiteral("Parâmetro \"%1\" não existe em %2.").arg(alias, classe));
        // The raw text is handed over and its reading is left to the parameter.
        p->SetValue(valor);
    }
    processo->CriarProgresso();
    processo->ResultadoPorPaginas = true;   // printed by walking its pages
    int codigo = SaidaOk;
    try {
        ExecutarProcesso(*processo, false);
    } catch (const EnParam& e) {
        // A refused parameter is reported but does not end the function: the questions, results
        // and messages are still printed, with SaidaErro as the exit code. An abort below does the
        // same without a message.
        erros << "Parâmetro " << e.Parametro() << ": " << e.Message() << "\n";
        codigo = SaidaErro;
    } catch (const EAbort&) {
        codigo = SaidaErro;
    } catch (...) {
        // The questions asked often explain the failure, so they are shown before the exception
        // goes on to Executar.
        sessao.MostrarPerguntas();
        throw;
    }
    // Follows only a run that ended without an exception, and comes before the printing, so what
    // the action changes is in the output.
    if (codigo == SaidaOk && !o.acao.isEmpty())
        ExecutarAcaoProcesso(*processo, o.acao);
    sessao.MostrarPerguntas();
    // A wrong --object ends the command here with its own exit code, without the messages.
    if (const int r = ImprimirResultados(*processo, o, saida, erros); r != SaidaOk)
        return r;
    const QString lista = processo->ListaMensagem().Texto();
    const QString arvore = processo->Tree().Texto();
    if (!lista.isEmpty())
        saida << "Mensagens:\n" << lista;
    if (!arvore.isEmpty())
        saida << "Árvore de mensagens:\n" << arvore;
    // A process can end normally and still have recorded errors; the exit code reports them after
    // the results and messages are out.
    if (processo->TeveErro())
        codigo = SaidaErro;
    return codigo;
}

// The object goes into the caller's dm, and the pointer returned is a view of it, valid as long as
// dm holds it.
TnDMClientDataSet* AbrirCadastro(std::unique_ptr<TnDM>& dm, const Opcoes& o, bool importacao)
{
    if (o.posicionais.isEmpty())
        throw ErroUso(QStringLiteral("Informe a classe do cadastro."));
    const QString classe = o.posicionais.first();
    dm.reset(CriarPorNome(classe));
    auto* cad = dynamic_cast<TnDMClientDataSet*>(dm.get());
    if (!cad)
        throw ErroUso(QStringLiteral("A classe \"%1\" não é um cadastro.").arg(classe));
    ChecarDireito(classe);
    ConferirSelecao(o, *cad);
    // Must be set before the register is opened, as must the selection checked above, so that both
    // are in force when Abrir runs.
    cad->SetImportacao(importacao);
    cad->Abrir();
    return cad;
}

// The pairs after the class name, in the order given; Post sets the fields in this order.
std::vector<std::pair<QString, QString>> Pares(const Opcoes& o)
{
    std::vector<std::pair<QString, QString>> v;
    for (int i = 1; i < o.posicionais.size(); ++i)
        v.push_back(Par(o.posicionais[i]));
    return v;
}

// The key as "A=1;B=7", in the order of the primary key. Post prints it after the update, so a key
// numbered by the system shows its final value.
QString TextoChave(TnDMClientDataSet& cad)
{
    QStringList l;
    for (const QString& k : cad.ChavePrimaria().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (TField* f = cad.nClientDataSet->FindField(k))
            l << f->FieldName() + QLatin1Char('=') + f->AsString();
    return l.join(QLatin1Char(';'));
}

// The key condition of a fetch, with the values written as literals the engine reads back
// exactly (whole numbers, quoted texts); empty when a key value is of another kind.
QString FiltroChave(const QStringList& campos, const QVariantList& valores)
{
    // The two lists run in parallel. Fields A and B with the values 7 and O'B give: A = 7 and B =
    // 'O''B'. Doubling the quote keeps the value inside its literal.
    QStringList partes;
    for (int i = 0; i < campos.size(); ++i) {
        const QVariant& v = valores[i];
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            partes << campos[i] + QStringLiteral(" = ") + QString::number(v.toLongLong());
        else if (v.typeId() == QMetaType::QString)
            partes << campos[i] + QStringLiteral(" = '") + v.toString().replace(QLatin1Char('\''), QStringLiteral("''"))
                          + QLatin1Char('\'');
        else
            return QString();
    }
    return partes.join(QStringLiteral(" and "));
}

// Positions on the row whose key fields equal the given pairs: among the rows loaded, or fetched
// through the provider on a register that opens empty; false when not all key fields were given
// or no row matches.
bool LocalizarPelaChave(TnDMClientDataSet& cad, const std::vector<std::pair<QString, QString>>& pares)
{
    QStringList campos;
    QVariantList valores;
    for (const QString& k : cad.ChavePrimaria().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        auto it = std::find_if(pares.begin(), pares.end(), [&](const auto& p) { return p.first.compare(k, Qt::CaseInsensitive) == 0; });
        // Without the whole key no row can be meant. Post then goes on to an insert, and Delete
        // reports that nothing was found.
        if (it == pares.end())
            return false;
        TField* f = cad.nClientDataSet->FieldByName(k);
        campos << f->FieldName();
        // May throw EnField for a value the key field cannot take; Post and Delete catch it.
        valores << ValorDoCampo(f, it->second);
    }
    if (campos.isEmpty())
        return false;
    const QString nomes = campos.join(QLatin1Char(';'));
    // Locate gets the bare value for a key of one field and a list for a key of several.
    const QVariant chave = valores.size() == 1 ? valores.first() : QVariant(valores);
    if (cad.nClientDataSet->Locate(nomes, chave))
        return true;
    // With mode 0 there is nothing to fetch, so a miss among the loaded rows is final.
    if (cad.ModoFetch() == 0)
        return false;
    const QString filtro = FiltroChave(campos, valores);
    // An empty condition means a key value that FiltroChave does not write as a literal, such as a
    // date. Fetching without a condition would not be limited to this row, so the search gives up.
    if (filtro.isEmpty())
        return false;
    cad.nClientDataSet->FetchRegistros(filtro);
    // The fetch only brings rows in; this second search puts the cursor on the right one.
    return cad.nClientDataSet->Locate(nomes, chave);
}

// An insert may not carry a key the register draws from its generator (a later drawn key would
// collide with it); in import mode the given key stands and the generator moves past it.
void ConferirChaveDigitada(TnDMClientDataSet& cad, const std::vector<std::pair<QString, QString>>& pares)
{
    // Post calls this only after the key search has failed, hence the message that the record was
    // not found. An empty value passes, as it leaves the number to the system.
    if (cad.Importacao())
        return;
    for (const auto& [campo, valor] : pares) {
        TField* f = cad.nClientDataSet->FieldByName(campo);
        if (!f->AutoIncrementar.isEmpty() && !valor.trimmed().isEmpty())
            throw EnField(f->FieldName(), QStringLiteral("Registro não encontrado: %1 é numerado pelo sistema e não é "
                                                         "informado numa inclusão.").arg(f->Caption()));
    }
}

// Runs after the updates are applied and reads each number from the row itself, not from the typed
// text. Fields without a generator give an empty name and are passed over.
void AvancarChavesImportadas(TnDMClientDataSet& cad, const std::vector<std::pair<QString, QString>>& pares)
{
    if (!cad.Importacao())
        return;
    TnClientDataSet* ds = cad.nClientDataSet.get();
    for (const auto& par : pares) {
        const TField* f = ds->FieldByName(par.first);
        if (const QString nome = Nutilimportacao::NomeSequence(*f); !nome.isEmpty())
            Nutilsequence::ElevarSequence(ConexaoHost(), nome, f->AsLargeInt());
    }
}

// open --report: the register's first report (or --template) over its rows.
void ImprimirRelatorioCadastro(TnDMClientDataSet& cad, const Opcoes& o)
{
    // The template option wins, then the register's first report, then its caption and finally its
    // class name.
    QString modelo = o.modelo;
    if (modelo.isEmpty())
        modelo = cad.PegarRelatorios().value(0, cad.Descricao.caption.isEmpty() ? cad.ClassName() : cad.Descricao.caption);
    // Gives the dataset a text form that fits the report's parameters. As a local it stays in
    // scope for the whole of ShowReport, which reads the rows through it.
    Nutilobjeto::TnHandle<TnClientDataSet> h(cad.nClientDataSet.get());
    ShowReport(modelo, {{QStringLiteral("ReportFor"), QStringLiteral("1")},
                        {QStringLiteral("pCodigoEmpresa"), QString::number(CodigoEmpresaAtiva())},
                        {QStringLiteral("pClientRefer"), h.Texto()}});
}

// A paged register walks its selection.
bool ImprimirPaginas(TnDMClientDataSet& cad, const QString& formato, QTextStream& saida)
{
    // False means that nothing was printed and Open has to load and print the rows the usual way.
    TnDataSetProvider& p = cad.nDataSetProvider;
    TnClientDataSet& ds = *cad.nClientDataSet;
    if (p.TamanhoPagina <= 0 || !ds.Active() || ds.State() != dsBrowse)
        return false;
    // A register that loads by itself is walked without a filter. One that opens empty needs the
    // selection's filter, and without it the walk is refused, so a missing selection does not pour
    // out the whole table.
    const QString filtro = cad.ModoFetch() == 0 ? QString() : Nutilselecao::FiltroDaSelecao(cad);
    if (cad.ModoFetch() != 0 && filtro.isEmpty())
        return false;
    ImprimirSelecaoPaginada(p, ds, filtro, formato, saida);
    return true;
}

int Open(const Opcoes& o, QTextStream& saida)
{
    DestinoRelatorio destino(o.relatorio, saida);
    std::unique_ptr<TnDM> dm;
    TnDMClientDataSet* cad = AbrirCadastro(dm, o, false);
    // A report takes its rows from the dataset, so they have to be loaded there and the walk by
    // pages is left out.
    if (o.relatorio.isEmpty() && ImprimirPaginas(*cad, o.formato, saida))
        return SaidaOk;
    Nutilselecao::BuscarSelecao(*cad);
    if (!o.relatorio.isEmpty())
        ImprimirRelatorioCadastro(*cad, o);
    else
        ImprimirDataSet(*cad->nClientDataSet, o.formato, saida);
    return SaidaOk;
}

// A value given for a field: the field's value before it was set and right after.
struct ValorDado
{
    // Points into the dataset, which owns the field; the entry must not outlive it.
    TField* campo;
    QString texto;   // as given
    QString antes;
    // The field's own text after the value was set. Later comparisons use this and not the typed
    // text, so a mere difference in formatting does not count as a change.
    QString dado;
};

QString TextoValor(const QString& v)
{
    return v.isEmpty() ? QStringLiteral("vazio") : QLatin1Char('"') + v + QLatin1Char('"');
}

// A given value the register does not keep is refused at its field, as a read-only field's is:
// a field the register disables for the row's values (and sets itself), or one it clears.
// `gravado`: after the post, when the register's automatic values have run.
void ConferirValoresDados(TnDMClientDataSet& cad, const std::vector<ValorDado>& dados, bool gravado)
{
    // Brings the Enabled state of the fields in line with the row's present values; it is read
    // below.
    cad.ChecarConfigurarCampos();
    for (const ValorDado& v : dados) {
        const QString atual = v.campo->AsString();
        // Before the post a value also counts when it altered the field. Take a disabled field
        // holding "5": giving 5 changes nothing and passes, giving 7 is refused. After the post
        // only a difference from the accepted value counts.
        const bool mudou = atual != v.dado || (!gravado && v.dado != v.antes);
        if (!mudou)
            continue;
        if (!v.campo->Enabled)
            throw EnField(v.campo->FieldName(),
                          QStringLiteral("%1 está desabilitado para os valores desta linha (o cadastro grava %2): o valor "
                                         "informado não é aceito.").arg(v.campo->Caption(), TextoValor(gravado ? atual : v.antes)));
        // An enabled field that the register changed to another value is accepted; only one left
        // empty is refused.
        if (gravado && atual.isEmpty())
            throw EnField(v.campo->FieldName(), QStringLiteral("%1 é limpo pelo cadastro para os valores desta linha: o "
                                                               "valor informado não é aceito.").arg(v.campo->Caption()));
    }
}

// A question the register asked and a cancel: printed as `run` prints them.
int Cancelado(Sessao& sessao, QTextStream& erros, const QString& texto)
{
    sessao.MostrarPerguntas();
    erros << texto << "\n";
    return SaidaErro;
}

int Post(const Opcoes& o, Sessao& sessao, QTextStream& saida, QTextStream& erros)
{
    std::unique_ptr<TnDM> dm;
    TnDMClientDataSet* cad = AbrirCadastro(dm, o, o.importacao);
    const auto pares = Pares(o);
    TnClientDataSet* ds = cad->nClientDataSet.get();
    // The names are checked before a row is touched, so a mistyped field ends as a usage error
    // with nothing to undo.
    for (const auto& [campo, valor] : pares)
        if (!ds->FindField(campo))
            throw ErroUso(QStringLiteral("Campo \"%1\" não existe em %2.").arg(campo, cad->ClassName()));
    // Declared outside the try block, because the abort message depends on whether it was a change
    // or an insert.
    bool existe = false;
    // First drops the row being edited, then the changes posted to the dataset but not applied.
    // After a successful Post the state is no longer insert or edit, and only the second step has
    // work to do.
    const auto desfazer = [&] {
        if (ds->State() == dsInsert || ds->State() == dsEdit)
            ds->Cancel();
        ds->CancelUpdates();
    };
    try {
        existe = LocalizarPelaChave(*cad, pares);
        // Only for an insert; on a row that exists the key given is what found it.
        if (!existe)
            ConferirChaveDigitada(*cad, pares);
        existe ? ds->Edit() : ds->Append();
        const QStringList chave = cad->ChavePrimaria().toUpper().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        std::vector<ValorDado> dados;
        for (const auto& [campo, valor] : pares) {
            TField* f = ds->FieldByName(campo);
            // The key fields of an existing row served to find it and are not written again. On an
            // insert they are set like the others.
            if (existe && chave.contains(f->FieldName().toUpper()))
                continue;
            const QString antes = f->AsString();
            f->SetText(valor);
            dados.push_back({f, valor, antes, f->AsString()});
        }
        // Checked twice: here for fields disabled by the values just given, and after Post for
        // what the automatic values then changed. Both come before ApplyUpdates, so a refusal
        // leaves the database as it was.
        ConferirValoresDados(*cad, dados, false);
        ds->Post();
        ConferirValoresDados(*cad, dados, true);
        cad->ApplyUpdates(0);
        // After the updates, so that a generator moves only for a row that was really written.
        AvancarChavesImportadas(*cad, pares);
    } catch (const EnField& e) {
        desfazer();
        sessao.MostrarPerguntas();
        erros << "Campo " << e.Campo() << ": " << e.Message() << "\n";
        return SaidaErro;
    } catch (const EAbort&) {
        desfazer();
        return Cancelado(sessao, erros, existe ? QStringLiteral("Alteração cancelada: nada foi gravado.")
                                               : QStringLiteral("Inclusão cancelada: nada foi gravado."));
    } catch (...) {
        sessao.MostrarPerguntas();
        throw;
    }
    sessao.MostrarPerguntas();
    saida << TextoChave(*cad) << "\n";
    return SaidaOk;
}

int Delete(const Opcoes& o, Sessao& sessao, QTextStream& saida, QTextStream& erros)
{
    std::unique_ptr<TnDM> dm;
    TnDMClientDataSet* cad = AbrirCadastro(dm, o, false);
    const auto pares = Pares(o);
    bool achou = false;
    try {
        // An incomplete key gives false, while a value the field cannot take throws; both end in
        // SaidaErro with nothing deleted.
        achou = LocalizarPelaChave(*cad, pares);
    } catch (const EnField& e) {
        erros << "Campo " << e.Campo() << ": " << e.Message() << "\n";
        return SaidaErro;
    }
    if (!achou) {
        erros << "Registro não encontrado.\n";
        return SaidaErro;
    }
    // Read before the deletion, since afterwards the cursor no longer stands on this row.
    const QString chave = TextoChave(*cad);
    try {
        cad->nClientDataSet->Delete();
        cad->ApplyUpdates(0);
    } catch (const EAbort&) {
        // Discards the pending deletion, so the dataset matches the message that nothing was
        // deleted.
        cad->nClientDataSet->CancelUpdates();
        return Cancelado(sessao, erros, QStringLiteral("Exclusão cancelada: nada foi excluído."));
    } catch (...) {
        sessao.MostrarPerguntas();
        throw;
    }
    sessao.MostrarPerguntas();
    saida << chave << "\n";
    return SaidaOk;
}

} // namespace

// VORN_DATA_DIR names a folder and goes before the user's data folder. The test for a new
// database, the session and InitNovoSQLite all use this path, so they must get the same answer.
QString BancoPadrao()
{
    const QString pasta = qEnvironmentVariable("VORN_DATA_DIR");
    if (!pasta.isEmpty())
        return pasta + QStringLiteral("/vorn.db");
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/vorn/vorn.db");
}

// Written by hand: an option or command added to Interpretar or Executar has to be added here too.
QString Ajuda()
{
    return QStringLiteral(
        "Uso: vorn-cli [opções] COMANDO [argumentos]\n"
        "\n"
        "Comandos:\n"
        "  init [--demo]                 cria ou atualiza o banco de dados (administrador \"admin\"; senha\n"
        "                                pedida no terminal ou em VORN_ADMIN_PASSWORD); --demo inclui\n"
        "                                uma empresa de demonstração com duas filiais\n"
        "  classes                       lista as classes registradas\n"
        "  actions [--tree]              lista as ações do menu (--tree: em árvore)\n"
        "  run CLASSE pAlias=valor ...   executa um processo e mostra o conjunto de dados, os conjuntos e\n"
        "                                dicionários publicados (\"== NOME[chave] ==\") e as mensagens\n"
        "      [--select Nome=valor ...] [--answer INDICE|TEXTO ...] [--format table|csv]\n"
        "      [--object NOME]           mostra só esse conjunto publicado (ou componente do processo)\n"
        "      [--job]                   executa como o executor de jobs\n"
        "      [--action NOME]           executa depois a ação do processo com esse nome\n"
        "      [--report ARQUIVO]        grava os relatórios da execução em ARQUIVO.pdf ou ARQUIVO.txt\n"
        "  open CLASSE [--select Nome=valor ...] [--format table|csv]\n"
        "                                mostra as linhas de um cadastro\n"
        "      [--report ARQUIVO [--template NOME]]\n"
        "                                imprime o primeiro relatório do cadastro (ou NOME) em .pdf/.txt\n"
        "  post CLASSE [--import] [--select ...] CAMPO=valor ...\n"
        "                                inclui ou altera uma linha pelo cadastro e mostra a chave\n"
        "  delete CLASSE CHAVE=valor ... exclui uma linha pelo cadastro\n"
        "\n"
        "Opções comuns:\n"
        "  --db ARQUIVO      banco SQLite (padrão: ~/.local/share/vorn/vorn.db)\n"
        "  --pg CONNINFO     servidor PostgreSQL (\"host=... dbname=... user=...\"; senha em PGPASSWORD)\n"
        "  --plugins PASTA   pasta dos pacotes (padrão: VORN_PLUGIN_DIR ou a pasta do programa)\n"
        "  --user LOGIN      usuário da execução (padrão: admin)\n"
        "  --select NOME=valor\n"
        "                    seleção da execução: CodigoEmpresa (num processo, uma empresa cadastrada),\n"
        "                    CodigoEstab e os nomes que a classe usa (ex.: DataLctoCtb_MAIORIGUAL=01/01/2026);\n"
        "                    outro nome ou um valor que o campo não aceita é recusado\n"
        "  --answer RESPOSTA resposta de uma pergunta, na ordem em que forem feitas (índice a partir de 0\n"
        "                    ou o texto do botão); sem resposta vale a opção padrão da pergunta\n"
        "  --help            esta ajuda\n"
        "\n"
        "Saída: 0 sucesso, 1 a execução informou erro, 2 uso incorreto.\n");
}

// Parses, checks the command, opens the session and turns each kind of exception into an exit
// code. Both streams belong to the caller.
int Executar(const QStringList& argumentos, QTextStream& saida, QTextStream& erros)
{
    Opcoes o;
    try {
        o = Interpretar(argumentos);
    } catch (const ErroUso& e) {
        erros << e.Message() << "\n" << "Use vorn-cli --help.\n";
        return SaidaUso;
    }
    // Help that was asked for is a result and exits with SaidaOk, whatever command came with it. A
    // call without a command gets the same text on the error stream and SaidaUso.
    if (o.ajuda || o.comando.isEmpty()) {
        (o.ajuda ? saida : erros) << Ajuda();
        return o.ajuda ? SaidaOk : SaidaUso;
    }
    static const QStringList comandos{QStringLiteral("init"), QStringLiteral("classes"), QStringLiteral("actions"),
                                      QStringLiteral("run"), QStringLiteral("open"), QStringLiteral("post"),
                                      QStringLiteral("delete")};
    // Checked before the session is made, so a mistyped command does not open or create a
    // database.
    if (!comandos.contains(o.comando)) {
        erros << "Comando desconhecido: " << o.comando << "\nUse vorn-cli --help.\n";
        return SaidaUso;
    }
    int codigo = SaidaOk;
    try {
        // Only a SQLite file that does not exist yet takes the way through a temporary file; an
        // existing one is brought up to date in place by Init below.
        if (o.comando == QLatin1String("init") && o.pg.isEmpty()
            && !QFileInfo::exists(o.banco.isEmpty() ? BancoPadrao() : o.banco))
            return InitNovoSQLite(o, saida, erros);
        // Inside the try block, so the session is torn down before a handler below writes its
        // message. The data module of a command is a local of that command and is gone even
        // earlier.
        Sessao sessao(o, erros, o.comando != QLatin1String("classes"));
        // Init and Classes return before the login: the first may still have to create the user,
        // and the second has no connection.
        if (o.comando == QLatin1String("init"))
            return Init(o, sessao, saida, erros);
        if (o.comando == QLatin1String("classes"))
            return Classes(saida);
        // The user comes first, then the company and branch, and only then the command, which
        // checks rights and filters by both.
        sessao.Logar(o.usuario);
        sessao.AplicarSelecao(o.selecao);
        if (o.comando == QLatin1String("actions"))
            codigo = Acoes(o, saida, erros);
        else if (o.comando == QLatin1String("run"))
            codigo = Run(o, sessao, saida, erros);
        else if (o.comando == QLatin1String("open"))
            codigo = Open(o, saida);
        else if (o.comando == QLatin1String("post"))
            codigo = Post(o, sessao, saida, erros);
        else
            codigo = Delete(o, sessao, saida, erros);
    } catch (const ErroUso& e) {
        erros << e.Message() << "\n";
        codigo = SaidaUso;
    } catch (const ErroSelecao& e) {
        // Names the selection at fault, and so needs its own handler before the general one; the
        // exit code is that of a failed run.
        erros << "Seleção " << e.Nome() << ": " << e.Message() << "\n";
        codigo = SaidaErro;
    } catch (const EAbort&) {
        // An abort ends without a message here; whatever there was to say has been written by the
        // command.
        codigo = SaidaErro;
    } catch (const std::exception& e) {
        erros << "Erro: " << QString::fromUtf8(e.what()) << "\n";
        codigo = SaidaErro;
    }
    saida.flush();
    erros.flush();
    return codigo;
}

} // namespace Vorncli
