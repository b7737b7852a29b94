// Customer and supplier group accounts.
#include "chart/VornDPGerarGruPessoaContaCtb_U.h"

#include "host/classificacao/Nutilinscricao_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDialogos_U.h"

#include <memory>
#include <optional>

namespace {
// Reserves a customer and a supplier account in GRUPESSOACONTACTB for people who have none in a
// group, or realigns reservations that exist. ValidarDado copies the parameters into the fields;
// Executar then picks the groups and runs Reservar for operations 1 to 3 or Realinhar for 4. Both
// draw new numbers from the group's intervals, loaded by LerIntervalos, and test FCancelar between
// items. Reservar keeps a whole group in one transaction, while Realinhar commits one reservation
// at a time.
const QString kPergunta = QStringLiteral("Deseja realmente efetuar esta operação na reserva das contas contábeis para "
                                         "clientes/fornecedores?");
const QString kPerguntaCancelar = QStringLiteral("Deseja realmente cancelar a geração das contas contábeis?");
const QString kManutencao = QStringLiteral("TVornDPManutencaoContaCtb");

// The dialog's answer is compared with 0, the position of "Sim" in the button list, so another
// result counts as a no. The order of the two buttons must stay as it is.
bool Sim(const QString& pergunta)
{
    return nMessageDlg(pergunta, TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")}, 0) == 0;
}

// An option of OPCAOSISTEMA as text; nullopt when the options cannot be read.
std::optional<QString> Opcao(const char* coluna)
{
    try {
        // A column name cannot be a bound parameter, so it is put into the SQL text. Callers must
        // pass a fixed name from the code, as they do here.
        auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select %1 from OPCAOSISTEMA order by CODIGOOPCAOSISTEMA")
                                                .arg(QString::fromLatin1(coluna)));
        // An empty table gives nullopt too, which keeps it apart from a row whose value is blank;
        // that one comes back as an empty string.
        if (!c->Next())
            return std::nullopt;
        return c->Value(0).toString().trimmed();
    } catch (const Exception&) {
        return std::nullopt;
    }
}

// Head office and branches share one customer and one supplier account ("1" or empty).
bool MesmaContaMatrizFilial()
{
    // With nullopt the answer is false, so when the option cannot be read each person is given
    // accounts of their own.
    const std::optional<QString> v = Opcao("USAMESMACONTACTBMATFIL");
    return v && (v->isEmpty() || *v == QLatin1String("1"));
}

// Companies that take their person accounts from group `grupo`.
const QString kEmpresasDoGrupo = QStringLiteral(
    "from PLANOESPEC P join CFGPLANOESPEC C on C.CODIGOEMPRESA = P.CODIGOEMPRESA "
    "join CFGEMPRESAGEM G on G.CODIGOEMPRESA = P.CODIGOEMPRESA "
    "where G.USAGRUPESSOAPADRAO = 1 and C.CODIGOGRUPESSOA = :pCodigoGruPessoa");

QString ParamTexto(TnpqPowerParam& p, const char* alias) { return p.Param(QString::fromLatin1(alias)).GetAsString(); }
} // namespace

TVornDPGerarGruPessoaContaCtb::TVornDPGerarGruPessoaContaCtb()
{
    CaptionProcesso = QStringLiteral("Grupo de Clientes/Fornecedores - Gerar Contas Contábeis");
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam("pTipoProcesso", "Tipo Operação", T::Texto, "0")
            .Requerido()
            .Itens(QStringLiteral("Gerar as Reservas de Contas Contábeis pela Seqüência Disponível=1;"
                                  "Gerar as Reservas de Contas Contábeis pelo Código de Cliente/Fornecedor=2;"
                                  "Gerar as Reservas de Contas Contábeis pelo Plano de Contas=3;"
                                  "Arrumar Contas de Clientes/Fornecedores para Matriz/Filial=4"))
            .Hint(QStringLiteral("Informe qual tipo de operação que deseja realizar nas contas do grupo de "
                                 "clientes/fornecedores")),
        TnDefParam("pValidarDecricao", "Validar Descrição da Conta em Todas as Empresas", T::Texto, "0")
            .Requerido()
            .Dicionario(QStringLiteral("DICSIMNAO"))
            .Hint(QStringLiteral("Informe SIM para validar a descrição da conta contábil em todas empresas que utilizam o "
                                 "grupo das contas de clientes/fornecedores")),
        TnDefParam("pCodigoGruPessoa", "Grupo de Clientes/Fornecedores", T::Texto)
            .Dicionario(QStringLiteral("CODIGOGRUPESSOA"))
            .Hint(QStringLiteral("Informe o grupo de clientes/fornecedores para geração das contas")),
        TnDefParam("pCodigoPessoa", "Pessoa", T::Texto).Dicionario(QStringLiteral("CODIGOPESSOA")).MultiSelecao(),
    });
    SetMsgTreeExibir(true);
    FIgnoraPerguntas = false;
}

void TVornDPGerarGruPessoaContaCtb::DescreverClasse(Nutilform::TnClassInfo& info)
{
    using G = TVornDPGerarGruPessoaContaCtb;
    // The setters behind these named properties update the field and the matching parameter
    // together, so a caller that sets them by name leaves both in step.
    info.AddPropriedade<G, bool>(QStringLiteral("ValidarDescricao"), &G::ValidarDescricao, &G::SetValidarDescricao);
    info.AddPropriedade<G, QString>(QStringLiteral("CodigoPessoa"), &G::CodigoPessoa, &G::SetCodigoPessoa);
    info.AddPropriedade<G, int>(QStringLiteral("CodigoGrupo"), &G::CodigoGrupo, &G::SetCodigoGrupo);
    info.AddPropriedade<G, int>(QStringLiteral("TipoOperacao"), &G::TipoOperacao, &G::SetTipoOperacao);
    info.AddPropriedade<G, bool>(QStringLiteral("IgnoraPerguntas"), &G::IgnoraPerguntas, &G::SetIgnoraPerguntas);
}

void TVornDPGerarGruPessoaContaCtb::SetValidarDescricao(bool v)
{
    // Both copies are written because ValidarDado reloads the field from the parameter. A value
    // kept in the field alone would be lost there.
    FValidarDescricao = v;
    npqPowerParam.Param(QStringLiteral("pValidarDecricao")).SetAsString(v ? QStringLiteral("1") : QStringLiteral("0"));
}

void TVornDPGerarGruPessoaContaCtb::SetCodigoPessoa(QString v)
{
    FCodigoPessoa = v.trimmed();
    npqPowerParam.Param(QStringLiteral("pCodigoPessoa")).SetAsString(FCodigoPessoa);
}

void TVornDPGerarGruPessoaContaCtb::SetCodigoGrupo(int v)
{
    FCodigoGrupo = v;
    // Zero is stored as blank text, which ValidarDado turns back into 0, the value Executar takes
    // as all groups.
    npqPowerParam.Param(QStringLiteral("pCodigoGruPessoa")).SetAsString(v ? QString::number(v) : QString());
}

void TVornDPGerarGruPessoaContaCtb::SetTipoOperacao(int v)
{
    FTipoOperacao = v;
    // A negative operation is stored as blank text. ValidarDado cannot convert that to a number
    // and restores -1, on which Executar returns without doing anything.
    npqPowerParam.Param(QStringLiteral("pTipoProcesso")).SetAsString(v < 0 ? QString() : QString::number(v));
}

// Builds the key by which people share accounts. Type 1 uses the whole number and type 2 its first
// ten characters, so "12.345.678/0001-95" and "12.345.678/0002-76" both give "12.345.678". Another
// type gives an empty key, which callers treat as nothing to share.
QString TVornDPGerarGruPessoaContaCtb::ChaveInscricao(int tipoInscr, const QString& inscricao)
{
    QString chave;
    if (tipoInscr == 1)
        chave = inscricao;
    else if (tipoInscr == 2)
        chave = inscricao.left(10);
    QString digitos;
    for (QChar c : chave)
        if (c.isDigit())
            digitos += c;
    // A key with no digits, or with zeros only, becomes empty. Otherwise unrelated people
    // registered with "00.000.000" would all end up on one pair of accounts.
    return digitos.toLongLong() != 0 ? chave : QString();
}

void TVornDPGerarGruPessoaContaCtb::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    TnMenuClasse m;
    m.categoria = QStringLiteral("01 Cadastros\\01 Plano de Contas Padrão");
    m.caption = QStringLiteral("Grupo de Clientes/Fornecedores - Gerar Contas Contábeis");
    GerarActionMenu(lista, m, onExecute);
}

void TVornDPGerarGruPessoaContaCtb::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
}

void TVornDPGerarGruPessoaContaCtb::ValidarDado()
{
    TnDMPowerParam::ValidarDado();
    bool ok = false;
    const QString tipo = ParamTexto(npqPowerParam, "pTipoProcesso").trimmed();
    // toInt gives 0 for text it cannot convert, and 0 is also a value the parameter can hold, so
    // ok is needed to tell the two apart. Unconvertible text becomes -1.
    FTipoOperacao = tipo.toInt(&ok);
    if (!ok)
        FTipoOperacao = -1;
    FValidarDescricao = ParamTexto(npqPowerParam, "pValidarDecricao").trimmed() == QLatin1String("1");
    FCodigoGrupo = ParamTexto(npqPowerParam, "pCodigoGruPessoa").trimmed().toInt();
    FCodigoPessoa = ParamTexto(npqPowerParam, "pCodigoPessoa").trimmed();
}

void TVornDPGerarGruPessoaContaCtb::Executar()
{
    TnDMPowerParam::Executar();
    // Cleared once per run and not per group, so a confirmed cancel carries over: the loops of the
    // groups that follow stop at their first item.
    FCancelar = false;
    if (FTipoOperacao == -1)
        return;
    if (!FIgnoraPerguntas && !Sim(kPergunta))
        return;
    // The group codes are read into a list and the cursor goes out of scope before the work
    // begins, so it is not open while the groups run their own transactions.
    QList<int> grupos;
    {
        TnDMConexao& con = ConexaoHost();
        QString sql = QStringLiteral(" select CODIGOGRUPESSOA from GRUPESSOA ");
        QVariantMap params;
        if (FCodigoGrupo != 0) {
            sql += QStringLiteral(" where CODIGOGRUPESSOA = :pGrupo");
            params.insert(QStringLiteral("pGrupo"), FCodigoGrupo);
        }
        auto c = con.ExecuteQuery(sql + QStringLiteral(" order by CODIGOGRUPESSOA"), params);
        while (c->Next())
            grupos << c->Value(0).toInt();
    }
    // Groups are handled one after the other, and an exception from one leaves this loop. Groups
    // already committed keep their reservations and later ones are not reached. An operation
    // outside 1 to 4 matches neither branch.
    for (int grupo : grupos) {
        if (FTipoOperacao >= 1 && FTipoOperacao <= 3)
            Reservar(grupo);
        else if (FTipoOperacao == 4)
            Realinhar(grupo);
    }
}

TnFraProgresso* TVornDPGerarGruPessoaContaCtb::IniciarProgresso(const QString& texto)
{
    TnFraProgresso* p = CriarProgresso(this);
    // The callback only sets a flag, which the loops read between items, so the item in hand is
    // finished first. Answering no takes the cancelled mark off the bar and the run goes on.
    p->OnCancelar = [this, p] {
        if (Sim(kPerguntaCancelar))
            FCancelar = true;
        else
            p->SetCancelado(false);
    };
    // The total starts at 0 because the number of items is known only after the query; Reservar
    // and Realinhar set the real total then.
    p->SetProgressoTotal(0, texto);
    return p;
}

// Loads the interval limits into the fields that Reservar, Realinhar and Estourou use, so it must
// run for the current group before any number is checked. When the group has no row it returns
// false and the fields keep their former values, which is why callers stop on false.
bool TVornDPGerarGruPessoaContaCtb::LerIntervalos(int grupo)
{
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select INTCONTACLIINI, INTCONTACLIFIM, INTCONTAFORINI, INTCONTAFORFIM from GRUPESSOA "
                       "where CODIGOGRUPESSOA = :pGrupo"),
        QVariantMap{{QStringLiteral("pGrupo"), grupo}});
    if (!c->Next())
        return false;
    FIntCliIni = c->Value(0).toDouble();
    FIntCliFim = c->Value(1).toDouble();
    FIntForIni = c->Value(2).toDouble();
    FIntForFim = c->Value(3).toDouble();
    return true;
}

void TVornDPGerarGruPessoaContaCtb::CarregarCandidatas(int grupo)
{
    // The classification column differs for suppliers and customers, the rest of the query is
    // common. Names are trimmed and put in upper case as the person names are in Reservar, since
    // ContaCandidata compares them for equality. A number that has two descriptions among the
    // companies appears twice.
    auto carregar = [&](const char* classif, QList<Candidata>& lista) {
        lista.clear();
        auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select distinct P.CONTACTB, P.DESCRCONTA ") + kEmpresasDoGrupo
                                                + QStringLiteral(" and P.CLASSIFCONTA = C.%1 order by P.CONTACTB")
                                                      .arg(QString::fromLatin1(classif)),
                                            QVariantMap{{QStringLiteral("pCodigoGruPessoa"), grupo}});
        while (c->Next())
            lista.push_back({c->Value(0).toLongLong(), c->Value(1).toString().trimmed().toUpper()});
    };
    carregar("CLASSIFFORNEC", cdsContaFor);
    carregar("CLASSIFCLIENTE", cdsContaCli);
}

// Finds the account whose description equals the person's name and whose number lies within the
// interval, both ends included. The lists are sorted by number, so the lowest match wins. Returns
// 0 when there is none, which the caller reads as no account.
qint64 TVornDPGerarGruPessoaContaCtb::ContaCandidata(const QList<Candidata>& lista, const QString& nome, qint64 ini,
                                                     qint64 fim, int grupo)
{
    for (const Candidata& c : lista) {
        if (c.descricao != nome || c.conta < ini || c.conta > fim)
            continue;
        // With this check on, the same number must carry the same name in the group's other
        // companies. If account 1205 is "LOJA A" in one and "LOJA B" in another, it is refused for
        // "LOJA A" and the search moves to the next candidate.
        if (FValidarDescricao) {
            auto outra = ConexaoHost().ExecuteQuery(
                QStringLiteral("select P.CODIGOEMPRESA, P.CONTACTB, P.DESCRCONTA ") + kEmpresasDoGrupo
                    + QStringLiteral(" and P.CONTACTB = :pContaCtb order by P.CODIGOEMPRESA"),
                QVariantMap{{QStringLiteral("pCodigoGruPessoa"), grupo}, {QStringLiteral("pContaCtb"), c.conta}});
            bool rejeitada = false;
            while (!rejeitada && outra->Next()) {
                const QString descr = outra->Value(2).toString().trimmed();
                if (descr.toUpper() == nome)
                    continue;
                MsgTree(ntmAviso, QStringLiteral("Problema na Conta: %1 - %2 usada por Empresa: %3 na Conta: %4 - %5")
                                      .arg(c.conta)
                                      .arg(nome, outra->Value(0).toString(), outra->Value(1).toString(), descr));
                // The first differing company ends the check, so a refused candidate leaves one
                // warning and not one per company.
                rejeitada = true;
            }
            if (rejeitada)
                continue;
        }
        return c.conta;
    }
    return 0;
}

void TVornDPGerarGruPessoaContaCtb::Estourou(int grupo, bool cliente, qint64 conta) const
{
    const qint64 ini = qint64(cliente ? FIntCliIni : FIntForIni);
    const qint64 fim = qint64(cliente ? FIntCliFim : FIntForFim);
    const QString lado = cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor");
    // This method never returns, and ProximaLivre relies on that by ending with a call to it. The
    // mark %2 stands twice in the text and the single arg(lado) fills both places.
    throw Exception(QStringLiteral("Operação Cancelada! Os intervalos de numeração de Contas Contábeis para "
                                   "Clientes/Fornecedores do Grupo: %1 estourou. Atenção: Verificar o Cadastro \"Grupo de "
                                   "Clientes/Fornecedores\"\r\nPróximo Valor %2: \"%3\" Intervalo %2: \"%4 - %5\"")
                        .arg(grupo)
                        .arg(lado)
                        .arg(conta)
                        .arg(ini)
                        .arg(fim));
}

// Gives an account pair to each selected person who has no row in the group yet. The pair is taken
// from someone with the same tax-number key when sharing is on, or else chosen by the operation:
// next in sequence, person code plus interval start, or an account of the same name in the chart.
void TVornDPGerarGruPessoaContaCtb::Reservar(int grupo)
{
    // Here an option that cannot be read stops the work, as do a blank value and "1". Reservations
    // are generated only when the table clearly holds something else.
    const std::optional<QString> integracao = Opcao("USAINTEGRACAODOSWIN");
    if (!integracao || integracao->isEmpty() || *integracao == QLatin1String("1")) {
        MsgTree(ntmErro, QStringLiteral("O sistema utiliza integração entre o Orvane DOS e o Orvane Windows. Dessa forma não "
                                        "sendo possível a geração das contas por este processo."));
        return;
    }
    TempoInicio();
    if (FTipoOperacao == 3)
        CarregarCandidatas(grupo);
    IniciarProgresso(QStringLiteral("Gerando contas contábeis grupo %1... ").arg(grupo));
    // The destructor runs on the early returns and on exceptions alike, so the progress bar is
    // released and the key map and candidate lists of one group do not reach the next.
    struct Limpeza
    {
        TVornDPGerarGruPessoaContaCtb* p;
        ~Limpeza()
        {
            p->SetProgresso(nullptr);
            p->nClientDataSetMem.clear();
            p->cdsContaCli.clear();
            p->cdsContaFor.clear();
        }
    } limpeza{this};
    if (!LerIntervalos(grupo)) {
        MsgTree(ntmErro, QStringLiteral("Não foi possível carregar os intervalos de cliente/fornecedor do grupo %1. Processo "
                                        "cancelado.")
                             .arg(grupo));
        return;
    }
    TnDMConexao& con = ConexaoHost();
    const QVariantMap pGrupo{{QStringLiteral("pGrupo"), grupo}};
    // the group's reservations by tax-number key
    nClientDataSetMem.clear();
    {
        auto c = con.ExecuteQuery(QStringLiteral("select R.CONTACTBCLI, R.CONTACTBFOR, P.TIPOINSCR, P.INSCRFEDERAL "
                                                 "from GRUPESSOACONTACTB R join PESSOA P on P.CODIGOPESSOA = R.CODIGOPESSOA "
                                                 "where R.CODIGOGRUPESSOA = :pGrupo order by R.CODIGOPESSOA"),
                                  pGrupo);
        while (c->Next()) {
            const int tipo = c->Value(2).toInt();
            // A type other than 2 is handled as type 1, so its whole number serves as key.
            const QString chave = ChaveInscricao(tipo == 2 ? 2 : 1, c->Value(3).toString());
            // The first reservation met for a key is the one kept. Rows come ordered by person
            // code, so later branches take the pair of the lowest code.
            if (!chave.isEmpty() && !nClientDataSetMem.contains(chave))
                nClientDataSetMem.insert(chave, {c->Value(0).toLongLong(), c->Value(1).toLongLong()});
        }
    }
    const QString filtroGrupo = QStringLiteral("CODIGOGRUPESSOA = :pGrupo");
    // The interval's start is passed to both numberings but not its end. A number beyond the end
    // is caught by the range checks further down, before the insert.
    const TnProximoCodigo proximoCli(QStringLiteral("GRUPESSOACONTACTB"), QStringLiteral("CONTACTBCLI"), filtroGrupo,
                                     qint64(FIntCliIni), std::nullopt, pGrupo);
    const TnProximoCodigo proximoFor(QStringLiteral("GRUPESSOACONTACTB"), QStringLiteral("CONTACTBFOR"), filtroGrupo,
                                     qint64(FIntForIni), std::nullopt, pGrupo);
    const bool compartilha = MesmaContaMatrizFilial();

    // One transaction covers the whole group: a cancel, or one number outside the interval, undoes
    // all its inserts.
    con.StartTransaction(1);
    try {
        struct Pessoa
        {
            qint64 codigo;
            QString nome;
            int tipo;
            QString inscricao;
        };
        QList<Pessoa> pessoas;
        {
            QVariantMap params = pGrupo;
            // The returned text is joined right behind the where clause, so it has to bring its
            // own "and" or be empty.
            const QString filtro = Nutilinclusao::FilterInterval(FCodigoPessoa, QStringLiteral("P.CODIGOPESSOA"), params);
            auto c = con.ExecuteQuery(QStringLiteral("select P.CODIGOPESSOA, P.NOMEPESSOA, P.TIPOINSCR, P.INSCRFEDERAL "
                                                     "from PESSOA P where not exists (select 1 from GRUPESSOACONTACTB R "
                                                     "where R.CODIGOGRUPESSOA = :pGrupo and R.CODIGOPESSOA = P.CODIGOPESSOA)")
                                          + filtro + QStringLiteral(" order by P.CODIGOPESSOA"),
                                      params);
            while (c->Next())
                pessoas.push_back({c->Value(0).toLongLong(), c->Value(1).toString().trimmed().toUpper(),
                                   c->Value(2).toInt(), c->Value(3).toString()});
        }
        if (pessoas.isEmpty()) {
            // Nothing was written, but the transaction is open and has to be closed before this
            // return.
            con.RollBack(1);
            MsgTree(ntmObservacao,
                    QStringLiteral("Não foram encontrados Clientes/Fornecedores sem reserva de contas contábeis no grupo %1")
                        .arg(grupo));
            return;
        }
        SetProgressoTotal(pessoas.size(), QStringLiteral("Gerando contas contábeis grupo %1... ").arg(grupo));
        int incluidas = 0;
        for (const Pessoa& p : pessoas) {
                // Lets a click on cancel reach the callback while the loop is busy; the flag is
                // tested straight after.
                ProcessMessages();
            if (FCancelar)
                break;
            IncProgressoTotal();
            // Operation 3 shares accounts only among people of type 1 or 2. The other two
            // operations also build a key for the remaining types, from the whole number.
            const bool comChave = FTipoOperacao != 3 || p.tipo == 1 || p.tipo == 2;
            const QString chave = comChave ? ChaveInscricao(p.tipo == 2 ? 2 : 1, p.inscricao) : QString();
            Contas contas;
            // If "12.345.678/0001-95" already holds 1001 and 5001, a person with
            // "12.345.678/0002-76" receives the same pair. A reused pair skips the interval checks
            // below.
            if (compartilha && !chave.isEmpty() && nClientDataSetMem.contains(chave)) {
                contas = nClientDataSetMem.value(chave);
            } else {
                if (FTipoOperacao == 1) {
                    contas = {proximoCli.GetProximoCodigo(con), proximoFor.GetProximoCodigo(con)};
                } else if (FTipoOperacao == 2) {
                    // Person 37 with intervals starting at 1000 and 5000 gets 1037 and 5037. A
                    // high person code can therefore pass the end of the interval, which the
                    // checks below turn into an exception.
                    contas = {p.codigo + qint64(FIntCliIni), p.codigo + qint64(FIntForIni)};
                } else {
                    contas.cli = ContaCandidata(cdsContaCli, p.nome, qint64(FIntCliIni), qint64(FIntCliFim), grupo);
                    contas.forn = ContaCandidata(cdsContaFor, p.nome, qint64(FIntForIni), qint64(FIntForFim), grupo);
                    // Both accounts must be found. Otherwise the person is left without a
                    // reservation, is not counted, and is selected again by the next run.
                    if (contas.cli == 0 || contas.forn == 0)
                        continue;
                }
                // Estourou throws into the catch below, so one number out of range cancels the
                // group and not just this person.
                if (contas.cli < qint64(FIntCliIni) || contas.cli > qint64(FIntCliFim))
                    Estourou(grupo, true, contas.cli);
                if (contas.forn < qint64(FIntForIni) || contas.forn > qint64(FIntForFim))
                    Estourou(grupo, false, contas.forn);
                // Remembers the new pair so that branches later in this same loop can reuse it;
                // the map was filled only from rows that existed before.
                if (compartilha && !chave.isEmpty())
                    nClientDataSetMem.insert(chave, contas);
            }
            con.ExecuteCommand(QStringLiteral("insert into GRUPESSOACONTACTB (CODIGOGRUPESSOA, CODIGOPESSOA, CONTACTBCLI, "
                                              "CONTACTBFOR) values (:pCodigoGruPessoa, :pCodigoPessoa, :pContaCtbCli, "
                                              ":pContaCtbFor)"),
                               {{QStringLiteral("pCodigoGruPessoa"), grupo},
                                {QStringLiteral("pCodigoPessoa"), p.codigo},
                                {QStringLiteral("pContaCtbCli"), contas.cli},
                                {QStringLiteral("pContaCtbFor"), contas.forn}});
            ++incluidas;
        }
        if (FCancelar) {
            con.RollBack(1);
            MsgTree(ntmObservacao, QStringLiteral("Operação Cancelada pelo usuário."));
            return;
        }
        con.Commit(1);
        MsgTree(ntmSucesso,
                QStringLiteral("Operação Concluída! Incluídas %1 novas reservas de contas para o grupo %2").arg(incluidas).arg(grupo));
        MsgTree(ntmInformacao, QStringLiteral("Tempo decorrido: ") + TempoFinal());
    } catch (...) {
        // The exception may come after the commit, from the closing messages, when there is no
        // transaction left to roll back. It is rethrown so that the caller learns of the failure.
        if (con.InTransaction(1))
            con.RollBack(1);
        throw;
    }
}

qint64 TVornDPGerarGruPessoaContaCtb::ProximaLivre(int grupo, const QString& coluna, qint64 desde, qint64 ini, qint64 fim)
{
    const QVariantMap params{{QStringLiteral("pGrupo"), grupo}};
    const QString condicao = QStringLiteral("CODIGOGRUPESSOA = :pGrupo");
    // the next number not reserved in the group, going round to the interval's start once
    for (qint64 inicio : {std::max(desde, ini), ini}) {
        if (inicio > fim)
            continue;
        try {
            return PegarCodigoVago(ConexaoHost(), QStringLiteral("GRUPESSOACONTACTB"), coluna, condicao, inicio, fim,
                                            params);
        } catch (const Exception&) {
        }
    }
    // The column name tells Estourou which side to report. No return follows because that call
    // throws.
    Estourou(grupo, coluna == QLatin1String("CONTACTBCLI"), desde);
}

// Takes the first reservation of each tax-number key as the reference and compares the later ones
// with it. When accounts are shared, the later ones take over the reference pair; when they are
// not, those that repeat one of its accounts get fresh numbers.
void TVornDPGerarGruPessoaContaCtb::Realinhar(int grupo)
{
    TempoInicio();
    IniciarProgresso(QStringLiteral("Arrumando contas contábeis para Matriz/Filial... "));
    // Created once and reused for all rows. It stays null where the class is not registered, and
    // that matters only when a company's account has to be dealt with, so the other corrections
    // still work.
    std::unique_ptr<TnDM> manutencao(Nutilform::ClasseRegistrada(kManutencao) ? Nutilform::CriarDMNovo(kManutencao) : nullptr);
    struct Limpeza
    {
        TVornDPGerarGruPessoaContaCtb* p;
        ~Limpeza() { p->SetProgresso(nullptr); }
    } limpeza{this};
    const bool compartilha = MesmaContaMatrizFilial();
    TnDMConexao& con = ConexaoHost();
    struct Reserva
    {
        qint64 pessoa;
        Contas contas;
        int tipo;
        QString inscricao;
    };
    QList<Reserva> reservas;
    {
        QVariantMap params{{QStringLiteral("pGrupo"), grupo}};
        const QString filtro = Nutilinclusao::FilterInterval(FCodigoPessoa, QStringLiteral("R.CODIGOPESSOA"), params);
        // Sorting by tax number places the branches of one root together and "/0001" ahead of
        // "/0002", which decides who becomes the reference. With a person filter the reference
        // comes from the selected people alone.
        auto c = con.ExecuteQuery(QStringLiteral("select R.CODIGOPESSOA, R.CONTACTBCLI, R.CONTACTBFOR, P.TIPOINSCR, "
                                                 "P.INSCRFEDERAL from GRUPESSOACONTACTB R join PESSOA P on "
                                                 "P.CODIGOPESSOA = R.CODIGOPESSOA where R.CODIGOGRUPESSOA = :pGrupo")
                                      + filtro + QStringLiteral(" order by P.INSCRFEDERAL, R.CODIGOPESSOA"),
                                  params);
        while (c->Next())
            reservas.push_back({c->Value(0).toLongLong(), {c->Value(1).toLongLong(), c->Value(2).toLongLong()},
                                c->Value(3).toInt(), c->Value(4).toString()});
    }
    SetProgressoTotal(reservas.size(), QStringLiteral("Arrumando contas contábeis para Matriz/Filial... "));
    QHash<QString, Contas> primeiras;
    // The intervals and highest numbers are read on the first row that needs new accounts, so a
    // run that finds no such row does without them.
    bool numeracaoLida = false;
    qint64 proximoCli = 0, proximoFor = 0;
    int corrigidas = 0, falhas = 0;
    TnNoMensagem ultimaEmpresa = nmRaiz;
    for (const Reserva& r : reservas) {
        ProcessMessages();
        if (FCancelar)
            break;
        IncProgressoTotal();
        QString chave;
        // In "12.345.678/0001-95" index 11 is the first digit after the slash. The length test
        // stands before at(11) because reading past the end of the string is not allowed.
        if (r.tipo == 2) {
            // a branch's root only from a valid company number whose order digits start with "0"
            if (!Nutil::ValidarCNPJ(r.inscricao) || r.inscricao.size() < 12 || r.inscricao.at(11) != QLatin1Char('0')
                || r.inscricao.left(10) == QLatin1String("00.000.000"))
                continue;
            chave = r.inscricao.left(10);
        } else {
            chave = r.inscricao.trimmed();
        }
        if (chave.isEmpty())
            continue;
        if (!primeiras.contains(chave)) {
            // The reference row itself is never changed, it is only remembered.
            primeiras.insert(chave, r.contas);
            continue;
        }
        const Contas lembrada = primeiras.value(chave);
        Contas novas;
        if (compartilha) {
            if (r.contas.cli == lembrada.cli && r.contas.forn == lembrada.forn)
                continue;
            novas = lembrada;
        } else {
            // Against a reference of 1001 and 5001, a row with 1002 and 5002 is left alone. One
            // with 1001 and 5002 repeats the customer account and gets two new numbers, the
            // supplier one included.
            if (r.contas.cli != lembrada.cli && r.contas.forn != lembrada.forn)
                continue;
            if (!numeracaoLida) {
                if (!LerIntervalos(grupo)) {
                    MsgTree(ntmErro, QStringLiteral("Não foi possível carregar os intervalos de cliente/fornecedor do grupo "
                                                    "especificado. Processo cancelado."));
                    return;
                }
                auto c = con.ExecuteQuery(QStringLiteral("select max(CONTACTBCLI), max(CONTACTBFOR) from GRUPESSOACONTACTB "
                                                         "where CODIGOGRUPESSOA = :pGrupo"),
                                          QVariantMap{{QStringLiteral("pGrupo"), grupo}});
                if (!c->Next()) {
                    MsgTree(ntmErro, QStringLiteral("Não foi possível carregar as últimas contas cadastradas no grupo "
                                                    "especificado. Processo cancelado."));
                    return;
                }
                // Numbering goes on after the highest reserved number: a maximum of 1500 gives
                // 1501. If that passes the interval's end, ProximaLivre goes back to the start to
                // look for gaps.
                proximoCli = c->Value(0).toLongLong() + 1;
                proximoFor = c->Value(1).toLongLong() + 1;
                numeracaoLida = true;
            }
        }
        // Each reservation has its own transaction, so a failure undoes this row alone and the
        // loop carries on with the next.
        con.StartTransaction(1);
        try {
            if (!compartilha) {
                novas.cli = ProximaLivre(grupo, QStringLiteral("CONTACTBCLI"), proximoCli, qint64(FIntCliIni), qint64(FIntCliFim));
                novas.forn = ProximaLivre(grupo, QStringLiteral("CONTACTBFOR"), proximoFor, qint64(FIntForIni), qint64(FIntForFim));
                // The counters move only once both searches have succeeded, and past the number
                // really taken, which may be further on than the one asked for.
                proximoCli = novas.cli + 1;
                proximoFor = novas.forn + 1;
            }
            const int linhas = con.ExecuteCommand(
                QStringLiteral("update GRUPESSOACONTACTB set CONTACTBCLI = :pCli, CONTACTBFOR = :pFor "
                               "where CODIGOGRUPESSOA = :pGrupo and CODIGOPESSOA = :pPessoa"),
                {{QStringLiteral("pCli"), novas.cli}, {QStringLiteral("pFor"), novas.forn},
                 {QStringLiteral("pGrupo"), grupo}, {QStringLiteral("pPessoa"), r.pessoa}});
            if (compartilha) {
                // The customer and supplier accounts are treated as two separate old and new
                // pairs, and one that did not change is skipped. For the others, the companies of
                // the group whose chart still has the old number are listed.
                for (const auto& [antiga, nova] : {std::pair{r.contas.cli, novas.cli}, std::pair{r.contas.forn, novas.forn}}) {
                    if (antiga == nova)
                        continue;
                    QList<int> empresas;
                    auto c = con.ExecuteQuery(QStringLiteral("select distinct P.CODIGOEMPRESA ") + kEmpresasDoGrupo
                                                  + QStringLiteral(" and P.CONTACTB = :pContaCtb order by P.CODIGOEMPRESA"),
                                              QVariantMap{{QStringLiteral("pCodigoGruPessoa"), grupo},
                                                          {QStringLiteral("pContaCtb"), antiga}});
                    while (c->Next())
                        empresas << c->Value(0).toInt();
                    for (int empresa : empresas) {
                        ultimaEmpresa = MsgTree(ntmInformacao, QStringLiteral("Empresa: %1 verificando conta contábil %2")
                                                                   .arg(empresa)
                                                                   .arg(antiga));
                        // The cast gives null both when no maintenance object was created and when
                        // it is of another type. The exception is caught below, which also undoes
                        // the reservation update made above.
                        auto* m = dynamic_cast<TnDMPowerParam*>(manutencao.get());
                        if (!m)
                            throw Exception(QStringLiteral("A manutenção de contas contábeis (%1) não está disponível nesta "
                                                           "instalação.")
                                                .arg(kManutencao));
                        // The maintenance is given the old number, while the reservation row
                        // already holds the new one in the open transaction. The update must
                        // therefore stay ahead of this loop.
                        m->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetAsString(QString::number(empresa));
                        m->npqPowerParam.Param(QStringLiteral("pCodigoPessoa")).SetAsString(QString::number(r.pessoa));
                        m->npqPowerParam.Param(QStringLiteral("pContaCtb")).SetAsString(QString::number(antiga));
                        m->npqPowerParam.Param(QStringLiteral("pAlterarDescricao")).SetAsString(QStringLiteral("0"));
                        m->Executar();
                    }
                }
            }
            con.Commit(1);
            // Added only after the commit, so rows that were rolled back do not count as
            // corrected.
            corrigidas += linhas;
        } catch (const Exception& e) {
            if (con.InTransaction(1))
                con.RollBack(1);
            ++falhas;
            // The error hangs below the last company message, or at the root if no company has
            // been checked so far, and the exception's own text goes below it in turn.
            const TnNoMensagem no =
                MsgTree(ntmErro, QStringLiteral("Não foi possível corrigir as contas contábeis para Cliente/Fornecedor: %1")
                                     .arg(r.pessoa),
                        ultimaEmpresa);
            MsgTree(ntmErro, QStringLiteral("Erro: ") + e.Message(), no);
            if (ultimaEmpresa != nmRaiz)
                Tree().SetarIconErro(ultimaEmpresa);
        }
    }
    // A cancel also ends up here, because it only leaves the loop. Corrections committed before it
    // remain and are included in the count.
    MsgTree(ntmInformacao, corrigidas > 0 ? QStringLiteral("Operação Concluída! Corrigido %1 Contas Contábeis para "
                                                           "Cliente/Fornecedor.")
                                                .arg(corrigidas)
                                          : QStringLiteral("Operação Concluída! Nenhuma Conta Contábil para "
                                                           "Cliente/Fornecedor precisou ser corrigida."));
    // the failed ones apart, so the count above stays the rows really corrected
    if (falhas > 0)
        MsgTree(ntmErro, QStringLiteral("Não foi possível corrigir %1 Contas Contábeis para Cliente/Fornecedor.").arg(falhas));
    MsgTree(ntmInformacao, QStringLiteral("Tempo decorrido: ") + TempoFinal());
}
