// Comma-file entry import: the line reader, the person accounts by registration and the day balance.
#include "core/processing/VornDPIntegracaoFPA_U.h"
#include "core/processing/VornLoteImportacao_U.h"

#include "host/classificacao/Nutilinscricao_U.h"
#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/core/Nutil_U.h"
#include "host/data/NLeitorTexto_U.h"
#include "host/data/NValorImportado_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NBrkUtils_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/NUtilConfigParamContabilizarIntegracaoFPA_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/VornsfuncoesPessoa_U.h"
#include "posting/NDMContabilizaContabil_U.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <limits>
#include <optional>

namespace {
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kMsgColunas = QStringLiteral(
    "Quantidade de colunas do arquivo importado não condiz com a parametrização de importação efetuada! Verifique o "
    "Arquivo Importado se esta de acordo com as instrução de Ajuda (F1)");
// The seven columns, in order, are branch, date, debit account, credit account, amount,
// description code and complement. ProcessarLctoCtb accepts more than seven, because the
// complement may itself contain commas.
constexpr int kColunasLcto = 7;

// A column as every reader takes it: trimmed, without double quotes.
QString Limpar(const QString& coluna)
{
    // Trims twice because blanks may also sit inside the quotes: " 12 " in quotes first loses the
    // quotes and then the inner blanks.
    QString s = coluna.trimmed();
    s.remove(QLatin1Char('"'));
    return s.trimmed();
}

// A code column (account, description, cost centre): digits only, blank or 0 for none.
std::optional<qint64> LerCodigo(const QString& coluna)
{
    const QString s = Limpar(coluna);
    // Blank counts as code 0 and is not an error; nullopt is kept for text that is not a number,
    // so callers can tell "no code" from "bad code".
    if (s.isEmpty())
        return 0;
    // Eighteen digits is the longest run that fits a qint64 whatever the digits are, so toLongLong
    // below cannot overflow.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,18}$"));
    if (!digitos.match(s).hasMatch())
        return std::nullopt;
    return s.toLongLong();
}

// Strict form of the managerial mark: upper case and at the very start of the line. ConverterLinha
// uses it to leave such lines untouched, since their semicolon is not a column separator.
bool LinhaGerencialExata(const QString& linha) { return linha.left(3) == QLatin1String("XX;"); }
} // namespace

// Reads an amount with either decimal mark: "100,01" and "100.01" both give 100.01, and a blank
// column gives an empty Decimal. Thousands separators are refused, because "1.234,56" becomes
// "1.234.56", which the pattern rejects. The caller must treat nullopt as a refused line.
std::optional<Decimal> TVornDPIntegracaoFPA::LerValor(const QString& coluna)
{
    QString s = Limpar(coluna);
    if (s.isEmpty())
        return Decimal();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!numero.match(s).hasMatch())
        return std::nullopt;
    return Decimal::Parse(s);
}

// Accepts a date with slashes, or six or eight digits in day, month, year order. An unusable
// column gives an invalid QDate, which ProcessarLctoCtb tests with isValid.
QDate TVornDPIntegracaoFPA::LerData(const QString& coluna)
{
    const QString s = Limpar(coluna);
    if (s.contains(QLatin1Char('/')))
        return StrToDateDef(s);
    static const QRegularExpression digitos(QStringLiteral("^(\\d{6}|\\d{8})$"));
    if (!digitos.match(s).hasMatch())
        return QDate();
    // Slashes are put between the parts and the rest is taken as the year: "05032024" becomes
    // "05/03/2024" and "050324" becomes "05/03/24".
    return StrToDateDef(s.left(2) + QLatin1Char('/') + s.mid(2, 2) + QLatin1Char('/') + s.mid(4));
}

QStringList TVornDPIntegracaoFPA::DividirColunas(QStringView linha)
{
    // a comma inside double quotes belongs to its column ("100,01"); the quotes stay for the
    // column readers, which drop them
    QStringList colunas;
    qsizetype inicio = 0;
    bool aspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (c == QLatin1Char('"'))
            aspas = !aspas;
        else if (c == QLatin1Char(',') && !aspas) {
            // Cuts the column that ends just before this comma; the next one starts just after it,
            // so two commas in a row yield an empty column and later positions do not shift.
            colunas << linha.mid(inicio, i - inicio).toString();
            inicio = i + 1;
        }
    }
    // The text after the last comma has no comma to close it, so it is added here, even when
    // empty.
    colunas << linha.mid(inicio).toString();
    return colunas;
}

TVornDPIntegracaoFPA::TVornDPIntegracaoFPA()
{
    Menu.categoria = QStringLiteral("05 Utilitários\\115 Integração");
    Menu.caption = QStringLiteral("Contabilidade\\Folha de Pagamento\\Outros Arquivos");
    CaptionProcesso = QStringLiteral("Integração para Contabilidade\\Folha de Pagamento\\Outros Arquivos");
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(QStringLiteral("pArquivo"), QStringLiteral("Arquivo para Integração"), T::ArquivoAbrir)
            .Requerido()
            .FiltroArquivo(QStringLiteral("Filter=Arquivo de integração(*.fpa)|*.fpa|Arquivo de integração(*.ctb)|*.ctb|"
                                          "Todos|*.*;DefaulExt=fpa"))
            .EscolhaArquivo(QStringLiteral("Abrir Arquivo"),
                            QStringLiteral("Arquivo de integração(*.fpa;*.ctb)|*.fpa;*.ctb|Todos|*.*"),
                            QStringLiteral("*.fpa;*.ctb")),
        TnDefParam(QStringLiteral("pNomePasta"), QString(), T::Pasta).Dicionario(QStringLiteral("DICDIRETORIO")).Oculto(),
        TnDefParam(QStringLiteral("pFormatoArquivo"), QStringLiteral("Formato do Arquivo"), T::Combo, QStringLiteral("1"))
            .Itens(QStringLiteral("Empresa Individual (Com Filial)=1;Empresa Individual (Sem Filial)=3;Múltiplas "
                                  "Empresas=2"))
            .Requerido(),
        TnDefParam(kEmpresa, QStringLiteral("Empresa"), T::Inteiro).Dicionario(QStringLiteral("CODIGOEMPRESA")),
        TnDefParam(QStringLiteral("pCodigoEstab"), QStringLiteral("Filial"), T::Inteiro).Dicionario(QStringLiteral("CODIGOESTAB")),
        TnDefParam(QStringLiteral("pCodigoOrigLctoCtb"), QStringLiteral("Origem"), T::Texto)
            .Dicionario(QStringLiteral("CODIGOORIGLCTOCTB"))
            .Requerido(),
        TnDefParam(QStringLiteral("pConciliarLcto"), QStringLiteral("Conciliar Lançamentos"), T::SimNao,
                   QStringLiteral("0"))
            .Dicionario(QStringLiteral("DICSIMNAO")),
        TnDefParam(QStringLiteral("pManterHistCtb"), QStringLiteral("Manter Códigos dos Históricos"), T::SimNao,
                   QStringLiteral("1")),
        TnDefParam(QStringLiteral("pCriarLote"), QStringLiteral("Lote para Lançamentos"), T::Combo, QStringLiteral("0"))
            .Itens(QStringLiteral("Nenhum=0;Criar um novo lote automaticamente=1;Informar um lote existente=2")),
        TnDefParam(QStringLiteral("pDescrLote"), QStringLiteral("Descrição Novo Lote")),
        TnDefParam(QStringLiteral("pCodigoLote"), QStringLiteral("Código Lote"), T::Inteiro)
            .Dicionario(QStringLiteral("DICINTEIRO5")),
    });

    // which parameters a run takes follows the format, the batch mode and the kind of run
    npqPowerParam.npqPowerParamParamChange = [](TnpqPowerParam* pq, TnParam* p) {
        // Runs at each parameter change, while the direct call below applies the same rules once
        // to the initial values.
        TnUtilConfigParamContabilizarIntegracaoFPA::GetInstance().Configurar(*pq, p);
    };
    TnUtilConfigParamContabilizarIntegracaoFPA::GetInstance().Configurar(npqPowerParam);

    SetMsgTreeExibir(true);
    // amounts kept exact (the day totals are compared to the cent)
    nClientDataSetDIF.AddField(QStringLiteral("DATA"), ftDate);
    nClientDataSetDIF.AddField(QStringLiteral("TOTALDEB"), ftFMTBcd, 2, false, 18);
    nClientDataSetDIF.AddField(QStringLiteral("TOTALCRED"), ftFMTBcd, 2, false, 18);
    nClientDataSetDIF.CreateDataSet();
    nClientDataSetDIF.SetLogChanges(false);
    // SomarDiferenca finds a day's row with FindKey, which searches by this index, so DATA has to
    // stay its key.
    nClientDataSetDIF.SetIndexFieldNames(QStringLiteral("DATA"));
    nCdsPessoaConta.AddField(QStringLiteral("InscrFederal"), ftString, 20);
    nCdsPessoaConta.AddField(QStringLiteral("TipoConta"), ftString, 1);
    nCdsPessoaConta.AddField(QStringLiteral("CodigoPessoa"), ftInteger);
    nCdsPessoaConta.AddField(QStringLiteral("CodigoConta"), ftLargeint);
    nCdsPessoaConta.CreateDataSet();
    nCdsPessoaConta.SetLogChanges(false);
    // PegarContaCtb looks rows up by this same pair. The type is part of the key because one
    // registration can have one account as "C" and another as "F".
    nCdsPessoaConta.SetIndexFieldNames(QStringLiteral("InscrFederal;TipoConta"));
    AddComponent(QStringLiteral("nClientDataSetDIF"), static_cast<TnClientDataSet*>(&nClientDataSetDIF));
    AddComponent(QStringLiteral("nCdsPessoaConta"), static_cast<TnClientDataSet*>(&nCdsPessoaConta));
}

// Defined here, where TnDMContabilizaContabil is a complete type, as the std::unique_ptr holding
// it requires when it is destroyed.
TVornDPIntegracaoFPA::~TVornDPIntegracaoFPA() = default;


// Creates the posting module on first use and returns the same one until Executar drops it at the
// end of the run. Settings made on it, such as progress and automatic reconciliation, therefore
// last for one run and have to be set again in the next.
TnDMContabilizaContabil& TVornDPIntegracaoFPA::DMContabil()
{
    if (!FDMContabil) {
        FDMContabil = std::make_unique<TnDMContabilizaContabil>();
        FDMContabil->SetMsgExibir(true);
        FDMContabil->SetMsgTreeLista(GetMsgTreeLista());
    }
    return *FDMContabil;
}

// ---- company state

void TVornDPIntegracaoFPA::CarregarHistoricos()
{
    // Loaded once per run, because the query does not depend on the company; the plan and branch
    // tables below are reloaded for each one.
    FcurHistorico.clear();
    try {
        auto cur = ConexaoHost().ExecuteQuery(
            QStringLiteral("SELECT HIS.CODIGOHISTCTB, HIS.DESCRHISTCTB FROM HISTORICOCTB HIS"));
        while (cur->Next())
            FcurHistorico.insert(cur->Value(0).toInt(), cur->Value(1).toString());
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Erro ao Buscar Dados do Histórico\r\n") + e.Message());
    }
}

// Fills the map from account to account type for one company. ProcessarLctoCtb checks accounts
// against it, and ContaReservadaPessoa reloads it after creating an account, so no iterator into
// this map may be held across a call that resolves a person's account.
void TVornDPIntegracaoFPA::CarregarPlanoEspec(int empresa)
{
    FCurPlanoEspec.clear();
    try {
        auto cur = ConexaoHost().ExecuteQuery(
            QStringLiteral("SELECT PLA.CONTACTB, PLA.TIPOCONTA FROM PLANOESPEC PLA WHERE PLA.CODIGOEMPRESA = :pCodigoEmpresa"),
            QVariantMap{{QStringLiteral("pCodigoEmpresa"), empresa}});
        while (cur->Next())
            FCurPlanoEspec.insert(cur->Value(0).toLongLong(), cur->Value(1).toInt());
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Erro ao Buscar Dados do Plano Específico\r\n") + e.Message());
    }
}

void TVornDPIntegracaoFPA::CarregarEstab(int empresa)
{
    FcurEstab.clear();
    try {
        auto cur = ConexaoHost().ExecuteQuery(
            QStringLiteral("SELECT EST.CODIGOESTAB FROM ESTAB EST WHERE EST.CODIGOEMPRESA = :pCodigoEmpresa"),
            QVariantMap{{QStringLiteral("pCodigoEmpresa"), empresa}});
        while (cur->Next())
            FcurEstab.insert(cur->Value(0).toInt());
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Erro ao Buscar Dados do Estabelecimento\r\n") + e.Message());
    }
}

// Reads the company's name, its batch and cost centre switches and its fiscal year. Without a
// configuration row both switches are off and the dates are invalid, so the first entry that
// reaches the date check in ProcessarLctoCtb stops the import.
void TVornDPIntegracaoFPA::CarregarDadosEmpresa(int empresa)
{
    try {
        FEmpNome = Nutilproduto::PegarValor(
                       QStringLiteral("SELECT EMP.NOMEEMPRESA FROM EMPRESA EMP WHERE EMP.CODIGOEMPRESA = ?"), {empresa})
                       .toString();
        const QVariantList cfg = Nutilproduto::PegarLinha(
            QStringLiteral("SELECT CFG.UTILLOTE, CFG.UTILCENTROCUSTO, CFG.DATAINICIALEXERC, CFG.DATAFINALEXERC FROM "
                           "CFGEMPRESACTB CFG WHERE CFG.CODIGOEMPRESA = ?"),
            {empresa});
        FEmpUsaLote = cfg.size() == 4 && cfg[0].toString().trimmed() == QLatin1String("1");
        FEmpUsaLctoGer = cfg.size() == 4 && cfg[1].toString().trimmed() == QLatin1String("1");
        FDataInicialExerc = cfg.size() == 4 ? Nutilproduto::ParaData(cfg[2]) : QDate();
        FDataFinalExerc = cfg.size() == 4 ? Nutilproduto::ParaData(cfg[3]) : QDate();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Erro ao Buscar Dados da Empresa\r\n") + e.Message());
    }
}

// Clears everything the previous company left behind: entries, key counter, batch totals and day
// totals. FErros is not touched here; the import loops reset it themselves.
void TVornDPIntegracaoFPA::PrepararEmpresa(int empresa)
{
    FEmpCodigo = empresa;
    CarregarPlanoEspec(empresa);
    CarregarEstab(empresa);
    DMContabil().LimparCDS();
    // Entry keys restart for each company; the first entry gets 1. They link managerial lines to
    // their entry within the data sets.
    FEmpChaveLcto = 0;
    FDataFimLote = FDatainiLote = QDate();
    FValorLote = Decimal();
    nClientDataSetDIF.EmptyDataSet();
    CarregarDadosEmpresa(empresa);
    // Has to come after CarregarDadosEmpresa, which supplies the name shown. The node becomes the
    // parent of the company's later messages, including those of the posting module.
    FEmpItem = MsgTree(ntmEmpresa, FormatFloat(QStringLiteral("0000"), empresa) + QStringLiteral(" - ") + FEmpNome);
    DMContabil().SetMsgItem(FEmpItem);
}

// ---- the line reader

QString TVornDPIntegracaoFPA::TextoLinha(const QString& texto) const
{
    return FLinhaArquivo > 0 ? QStringLiteral("Linha %1: ").arg(FLinhaArquivo) + texto : texto;
}

// Reports a problem and counts it. The count matters more than the message type: one counted line,
// even one shown as an observation, makes the import loops cancel the whole company.
void TVornDPIntegracaoFPA::ErroLinha(int tipo, const QString& texto)
{
    ++FErros;
    MsgTree(tipo, TextoLinha(texto), FEmpItem);
}

// Brings the single-company layouts to the seven comma columns that ProcessarLctoCtb expects.
// Managerial and blank lines pass unchanged, and so does a branch-format line that already has a
// comma. Files with several companies do not come through here.
QString TVornDPIntegracaoFPA::ConverterLinha(const QString& linha, int formato) const
{
    if (LinhaGerencialExata(linha) || linha.trimmed().isEmpty())
        return linha;
    QString l = linha;
    if (formato == fmtComFilial && !l.contains(QLatin1Char(','))) {
        // fixed width: branch, day, month, year, debit, credit, value, complement
        const auto pos = [&](int inicio, int tamanho = -1) { return l.mid(inicio - 1, tamanho).trimmed(); };
        // The date is picked from three places that skip its separators: "05/03/2024" at positions
        // 3 to 12 becomes "05032024". The fixed "0" fills the description code, which this layout
        // lacks. Positions beyond the end of a short line give blank columns.
        return QStringList{pos(1, 2), pos(3, 2) + pos(6, 2) + pos(9, 4), pos(13, 10), pos(23, 10), pos(33, 14),
                           QStringLiteral("0"), pos(47)}
            .join(QLatin1Char(','));
    }
    if (formato != fmtSemFilial)
        return l;
    if (l.contains(QLatin1Char(';'))) {
        l.replace(QLatin1Char(';'), QLatin1Char(','));
        QStringList colunas = l.split(QLatin1Char(','));
        // Pads short lines to six columns so that colunas[3], the amount, exists; columns beyond
        // the sixth are then dropped.
        while (colunas.size() < 6)
            colunas << QString();
        colunas = colunas.mid(0, 6);
        for (QString& c : colunas)
            c = c.trimmed();
        // two implied decimals
        QString& valor = colunas[3];
        // The amount comes without a decimal mark: "12345" becomes "123.45", "12" becomes "0.12",
        // "5" becomes "0.05" and a blank column becomes "0.00".
        valor = valor.size() > 2 ? valor.left(valor.size() - 2) + QLatin1Char('.') + valor.right(2)
                                 : QStringLiteral("0.") + valor.rightJustified(2, QLatin1Char('0'));
        l = colunas.join(QLatin1Char(','));
    }
    // Five commas or fewer mean at most six columns, so the branch is missing and the one chosen
    // in the parameters is put in front. With branch 3, "05032024,10,20,1.00,0,x" becomes "3,
    // 05032024,10,20,1.00,0,x", which has seven. The added blank falls before the date, whose
    // reader trims it.
    if (l.count(QLatin1Char(',')) <= 5)
        l = QString::number(FEmpEstab) + QStringLiteral(", ") + l;
    return l;
}

void TVornDPIntegracaoFPA::ProcessarLinha(const QString& linha)
{
    // every column is kept, empty ones too (",," reads as a blank column)
    const QString l = linha.trimmed();
    // Accepts the managerial mark in either case, after the outer blanks have been trimmed.
    if (l.left(3).toUpper() == QLatin1String("XX;"))
        ProcessarLctoGer(l);
    else
        ProcessarLctoCtb(l);
}

// Turns one line into a row of cdsLctoCtb. The row is appended first and filled column by column,
// so every way out before Post has to cancel it; the local helpers do that and count the error. A
// refusal drops this line but lets reading go on, so the user sees the problems of the other lines
// too.
void TVornDPIntegracaoFPA::ProcessarLctoCtb(const QString& linha)
{
    const QStringList partes = DividirColunas(linha);
    // Besides the column count, the first column may have at most four characters. A longer one,
    // such as "12345", is reported as a layout problem and not as an unknown branch.
    if (partes.size() < kColunasLcto || partes[0].trimmed().size() > 4) {
        ErroLinha(ntmObservacao, kMsgColunas);
        return;
    }
    TnDMContabilizaContabil& dm = DMContabil();
    TnClientDataSet& cds = dm.cdsLctoCtb;
    // A refused line also uses up a key. The gap does no harm, because a refusal cancels the whole
    // company.
    ++FEmpChaveLcto;
    cds.Append();
    const auto campo = [&](const char* nome) { return cds.FieldByName(QString::fromLatin1(nome)); };
    campo("CodigoEmpresa")->SetAsInteger(FEmpCodigo);
    campo("ChaveLctoCtb")->SetAsLargeInt(FEmpChaveLcto);
    campo("CodigoOrigLctoCtb")->SetAsString(FCodigoOrigemLote);
    // -1 stands for "no batch"; the field is then left unset.
    if (FCodigoLote != -1)
        campo("CodigoLoteCtb")->SetAsInteger(FCodigoLote);
    const auto recusar = [&](const QString& texto) {
        cds.Cancel();
        ErroLinha(ntmErro, texto);
    };
    // a value set as a typed one: the field's refusal, with its caption
    const auto atribuir = [&](const char* nome, const QVariant& valor) {
        try {
            // A value the field refuses arrives as EnField and becomes an ordinary line refusal.
            // The false result tells the caller to leave at once, because the row has already been
            // cancelled.
            Nutilimportacao::Atribuir(*campo(nome), valor);
            return true;
        } catch (const EnField& e) {
            recusar(e.Message());
            return false;
        }
    };
    const auto naoNumero = [&](const char* nome, const QString& coluna) {
        recusar(QStringLiteral("%1: \"%2\" não é um número válido.").arg(campo(nome)->Caption(), Limpar(coluna)));
    };

    FColuna = 1;
    const QString estab = Nutil::LimparStrToInteger(Limpar(partes[0]));
    // Text that is no number gives 0, which is then refused like any other code absent from the
    // company's branches.
    const int codigoEstab = estab.toInt();
    if (!FcurEstab.contains(codigoEstab))
        return recusar(QStringLiteral("Código para filial inválido! Filial não cadastrada: ") + QString::number(codigoEstab));
    campo("CodigoEstab")->SetAsInteger(codigoEstab);

    FColuna = 2;
    const QDate data = LerData(partes[1]);
    if (!data.isValid())
        return recusar(QStringLiteral("%1: \"%2\" não é uma data válida.").arg(campo("DataLctoCtb")->Caption(), Limpar(partes[1])));
    // A date outside the fiscal year is thrown, not counted: it ends the import of the whole file,
    // and Executar undoes the open company. The row is cancelled first so that the data set is not
    // left in the middle of an insert.
    if (!FDataInicialExerc.isValid() || data < FDataInicialExerc || data > FDataFinalExerc) {
        cds.Cancel();
        throw EnParam(kEmpresa, TextoLinha(QStringLiteral("A data do lançamento encontra-se fora do exercício social de ")
                                           + DateToStr(FDataInicialExerc) + QStringLiteral(" a ")
                                           + DateToStr(FDataFinalExerc) + QStringLiteral(" da empresa!")));
    }
    campo("DataLctoCtb")->SetAsDate(data);

    // the two sides, debit then credit
    struct Lado { const char* campo; const char* inexistente; const char* sintetica; };
    static const Lado lados[] = {
        {"ContaCtbDeb", "Código para conta contábil de débito inválido! Conta não cadastrada: ",
         "Conta contábil de débito inválida! A conta deve ser do tipo analítica: "},
        {"ContaCtbCred", "Código para conta contábil de crédito inválido! Conta não cadastrada: ",
         "Conta contábil de crédito inválida! A conta deve ser do tipo analítica: "},
    };
    // 0 marks a side without an account. Such a side is not stored and adds nothing to its day
    // total, so an entry can have a debit or a credit alone, balanced by other lines of the same
    // day.
    qint64 contas[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        FColuna = 3 + i;
        const QString& coluna = partes[2 + i];
        const bool pessoa = coluna.startsWith(QLatin1Char('C')) || coluna.startsWith(QLatin1Char('F'));
        // A column starting with C or F holds a person's registration and is resolved below;
        // anything else must be a number. This check has to come before PegarContaCtb, which turns
        // unreadable text into 0 and would make it look like an empty side.
        if (!pessoa && !LerCodigo(coluna))
            return naoNumero(lados[i].campo, coluna);
        const qint64 conta = PegarContaCtb(FEmpCodigo, coluna);
        if (conta != 0) {
            // The map is searched after PegarContaCtb and not before, because resolving a person
            // can reload the plan and invalidate earlier iterators. The reload also lets a newly
            // created account pass this check.
            const auto it = FCurPlanoEspec.constFind(conta);
            if (it == FCurPlanoEspec.constEnd())
                return recusar(QString::fromUtf8(lados[i].inexistente) + QString::number(conta));
            // Type 1 is the synthetic account, which takes no entries; the message asks for an
            // analytic one.
            if (it.value() == 1)
                return recusar(QString::fromUtf8(lados[i].sintetica) + QString::number(conta));
            if (!atribuir(lados[i].campo, conta))
                return;
        }
        contas[i] = conta;
    }

    FColuna = 5;
    const std::optional<Decimal> lido = LerValor(partes[4]);
    if (!lido)
        return naoNumero("ValorLctoCtb", partes[4]);
    const Decimal valor = *lido;
    if (!atribuir("ValorLctoCtb", QVariant::fromValue(valor)))
        return;

    FColuna = 6;
    const QString textoHist = Limpar(partes[5]);
    const std::optional<qint64> lidoHist = LerCodigo(textoHist);
    // LerCodigo lets up to 18 digits through, but this code is kept as an int. The range is tested
    // before the narrowing below, so 2147483648 is refused and does not wrap into another code.
    if (!lidoHist || *lidoHist > std::numeric_limits<int>::max())
        return naoNumero("CodigoHistCtb", textoHist);
    const int codigoHist = int(*lidoHist);
    // 0 or blank: no standard description
    const auto hist = FcurHistorico.constFind(codigoHist);
    // The iterator may be at the end when the code is 0, so every use of hist below has to be
    // guarded by codigoHist != 0.
    if (codigoHist != 0 && hist == FcurHistorico.constEnd())
        return recusar(QStringLiteral("Código para histórico inválido! Histórico não cadastrado: ") + textoHist);

    FColuna = 7;
    // The complement is the last column and free text, so whatever the split cut off is joined
    // again: "Pagto" and " ref 03" go back to "Pagto, ref 03".
    const QString complemento = Limpar(partes.mid(6).join(QLatin1Char(',')));
    // Either the description code and the complement are stored separately, or the full text is
    // built by MontarHist and stored as the complement, leaving the code field unset.
    if (FManterHistCtb) {
        if (codigoHist != 0 && !atribuir("CodigoHistCtb", codigoHist))
            return;
        if (!atribuir("ComplHist", complemento))
            return;
    } else if (!atribuir("ComplHist", codigoHist != 0 ? Nutil::MontarHist(hist.value(), complemento) : complemento)) {
        return;
    }

    // Placed after the last possible refusal, so a dropped line adds nothing to the day totals.
    SomarDiferenca(data, valor, contas[0] != 0, contas[1] != 0);
    cds.Post();
    if (FCodigoLote != -1) {
        // The batch total takes the amount once per entry, not once per side, while the two dates
        // widen to cover the earliest and latest entry.
        FValorLote += valor;
        if (!FDatainiLote.isValid() || data < FDatainiLote)
            FDatainiLote = data;
        if (!FDataFimLote.isValid() || data > FDataFimLote)
            FDataFimLote = data;
    }
}

// Keeps one row per day with its debit and credit totals, for VerificarDiferencas to compare. A
// debit line of 100 and two credit lines of 50 on the same day end as 100 and 100.
void TVornDPIntegracaoFPA::SomarDiferenca(const QDate& data, const Decimal& valor, bool debito, bool credito)
{
    TnClientDataSet& dif = nClientDataSetDIF;
    if (dif.FindKey({data}))
        dif.Edit();
    else {
        dif.Append();
        dif.FieldByName(QStringLiteral("DATA"))->SetAsDate(data);
        dif.FieldByName(QStringLiteral("TOTALDEB"))->SetAsDecimal(Decimal());
        dif.FieldByName(QStringLiteral("TOTALCRED"))->SetAsDecimal(Decimal());
    }
    // Adds the amount to each side that has an account: an entry with both raises both totals
    // equally, and one with a single side leaves a difference for other lines to close.
    for (auto [usado, nome] : {std::pair{debito, "TOTALDEB"}, std::pair{credito, "TOTALCRED"}})
        if (usado) {
            TField* f = dif.FieldByName(QString::fromLatin1(nome));
            f->SetAsDecimal(Nutil::RoundValor(f->AsDecimal() + valor));
        }
    dif.Post();
}

// Attaches a cost centre line to the entry read before it. In "XX;D,12,100.00" the first column
// carries the side, the second the cost centre and the third the amount. Company, key, date and
// account are copied from the current row of cdsLctoCtb, so nothing may move that data set's
// cursor between an entry and its managerial lines.
void TVornDPIntegracaoFPA::ProcessarLctoGer(const QString& linha)
{
    const QStringList partes = DividirColunas(linha);
    if (partes.size() < 3) {
        ErroLinha(ntmObservacao, kMsgColunas);
        return;
    }
    if (!FEmpUsaLctoGer) {
        ErroLinha(ntmErro, QStringLiteral("Esta empresa não está configurada para usar lançamentos gerenciais!"));
        return;
    }
    TnDMContabilizaContabil& dm = DMContabil();
    TnClientDataSet& lcto = dm.cdsLctoCtb;
    TnClientDataSet& ger = dm.cdsLctoGer;
    // the entry read last (none before the company's first entry line)
    const bool temLcto = !lcto.IsEmpty();
    const auto doLcto = [&](const char* nome) {
        return temLcto ? lcto.FieldByName(QString::fromLatin1(nome))->Value() : QVariant();
    };
    ger.Append();
    ger.FieldByName(QStringLiteral("CodigoEmpresa"))->SetValue(doLcto("CodigoEmpresa"));
    ger.FieldByName(QStringLiteral("ChaveLctoCtb"))->SetValue(doLcto("ChaveLctoCtb"));
    ger.FieldByName(QStringLiteral("DataLctoCtb"))->SetValue(doLcto("DataLctoCtb"));
    const QString natureza = partes[0].toUpper();
    FColuna = 1;
    // The mark "XX;" contains neither D nor C, so it can be searched along with the letter after
    // it. D is tested first and wins if both are present.
    if (natureza.contains(QLatin1Char('D'))) {
        ger.FieldByName(QStringLiteral("NaturLctoCtb"))->SetAsInteger(1);
        ger.FieldByName(QStringLiteral("ContaCtb"))->SetValue(doLcto("ContaCtbDeb"));
    } else if (natureza.contains(QLatin1Char('C'))) {
        // The side is stored as a sign, 1 for debit and -1 for credit, and decides which account
        // of the entry is copied.
        ger.FieldByName(QStringLiteral("NaturLctoCtb"))->SetAsInteger(-1);
        ger.FieldByName(QStringLiteral("ContaCtb"))->SetValue(doLcto("ContaCtbCred"));
    } else {
        // This case does not use ErroLinha because it shows a notice with the day, cost centre and
        // amount. It still raises FErros, so it cancels the company like any other refusal.
        ger.Cancel();
        ++FErros;
        MsgTree(ntmAviso,
                TextoLinha(QStringLiteral("O lançamento gerencial do dia ") + DateToStr(Nutilproduto::ParaData(doLcto("DataLctoCtb")))
                           + QStringLiteral(" para o Centro Custo ") + Limpar(partes[1]) + QStringLiteral(" de valor ")
                           + Limpar(partes[2]) + QStringLiteral(" deve ser \"D\" (Débito) ou \"C\" (Crédito)!")),
                FEmpItem);
        return;
    }
    // each column as a typed value; a refusal names the field and drops the line
    const auto recusar = [&](const QString& texto) {
        ger.Cancel();
        ErroLinha(ntmErro, texto);
    };
    const auto atribuir = [&](const char* nome, const QVariant& valor) {
        try {
            Nutilimportacao::Atribuir(*ger.FieldByName(QString::fromLatin1(nome)), valor);
            return true;
        } catch (const EnField& e) {
            recusar(e.Message());
            return false;
        }
    };
    const auto naoNumero = [&](const char* nome, const QString& coluna) {
        recusar(QStringLiteral("%1: \"%2\" não é um número válido.")
                    .arg(ger.FieldByName(QString::fromLatin1(nome))->Caption(), Limpar(coluna)));
    };
    FColuna = 2;
    const std::optional<qint64> centro = LerCodigo(partes[1]);
    if (!centro)
        return naoNumero("CodigoCentroCusto", partes[1]);
    if (!atribuir("CodigoCentroCusto", *centro))
        return;
    FColuna = 3;
    const std::optional<Decimal> valor = LerValor(partes[2]);
    if (!valor)
        return naoNumero("ValorLctoGer", partes[2]);
    if (!atribuir("ValorLctoGer", QVariant::fromValue(*valor)))
        return;
    ger.Post();
}

// ---- accounts

qint64 TVornDPIntegracaoFPA::PegarContaCtb(int empresa, const QString& coluna)
{
    const QChar letra = coluna.isEmpty() ? QChar() : coluna.at(0);
    if (letra != QLatin1Char('C') && letra != QLatin1Char('F'))
        return LerCodigo(coluna).value_or(0);
    const QString inscr = Limpar(coluna.mid(1));
    // A registration whose kind lies beyond nifCEI is given up here, before the cache or the
    // database is consulted.
    if (Nutil::TipoInscrFederal(inscr) > Nutil::nifCEI)
        return 0;
    const QString tipo(letra);
    const QString outro = letra == QLatin1Char('C') ? QStringLiteral("F") : QStringLiteral("C");
    const QString indice = QStringLiteral("InscrFederal;TipoConta");
    if (nCdsPessoaConta.Locate(indice, QVariantList{inscr, tipo}))
        return nCdsPessoaConta.FieldByName(QStringLiteral("CodigoConta"))->AsLargeInt();
    // The same registration was already resolved with the other letter, so the person's code is
    // known and the search in PESSOA is skipped; the account still has to be looked up for this
    // letter.
    if (nCdsPessoaConta.Locate(indice, QVariantList{inscr, outro}))
        return ContaReservadaPessoa(empresa, nCdsPessoaConta.FieldByName(QStringLiteral("CodigoPessoa"))->AsInteger(), letra);
    QList<int> pessoas;
    {
        GuardaTransacao leitura(ConexaoHost(), true);
        try {
            auto cur = ConexaoHost().ExecuteQuery(
                QStringLiteral("SELECT P.CODIGOPESSOA FROM PESSOA P WHERE P.INSCRFEDERAL = :pInscrFederal"),
                QVariantMap{{QStringLiteral("pInscrFederal"), inscr}});
            while (cur->Next())
                pessoas << cur->Value(0).toInt();
            // The cursor is closed before the commit below, so it does not outlive the transaction
            // it was opened in.
            cur.reset();
            // a lookup inside the company's transaction leaves it open
            leitura.Commit();
        } catch (const Exception& e) {
            throw Exception(QStringLiteral("Erro ao Buscar Dados de Inscrição Federal\r\n") + e.Message());
        }
    }
    // Several people may share a registration; the first one with an account of this type is used
    // and cached. When none has one, nothing is cached and the next line with this registration
    // searches again.
    for (int pessoa : pessoas) {
        const qint64 conta = ContaReservadaPessoa(empresa, pessoa, letra);
        if (conta == 0)
            continue;
        nCdsPessoaConta.Append();
        nCdsPessoaConta.FieldByName(QStringLiteral("InscrFederal"))->SetAsString(inscr);
        nCdsPessoaConta.FieldByName(QStringLiteral("TipoConta"))->SetAsString(tipo);
        nCdsPessoaConta.FieldByName(QStringLiteral("CodigoPessoa"))->SetAsInteger(pessoa);
        nCdsPessoaConta.FieldByName(QStringLiteral("CodigoConta"))->SetAsLargeInt(conta);
        nCdsPessoaConta.Post();
        return conta;
    }
    return 0;
}

// Finds the account reserved for a person and, when it is not in the company's plan yet, creates
// it. Returns 0 when nothing is reserved or the creation fails; in the second case the error has
// been counted, so the company is not posted.
qint64 TVornDPIntegracaoFPA::ContaReservadaPessoa(int empresa, int pessoa, QChar tipo)
{
    const qint64 conta = Vornsfuncoes_u::PegarReservaContaPessoa(empresa, pessoa, tipo);
    // FCurPlanoEspec holds the accounts of FEmpCodigo alone, so it proves nothing about another
    // company and the test needs both conditions.
    if (conta == 0 || (empresa == FEmpCodigo && FCurPlanoEspec.contains(conta)))
        return conta;
    // inside the company's transaction the account stands or falls with the company; a failed
    // creation undoes only itself
    TnDMConexao& con = ConexaoHost();
    try {
        if (con.EmTransacao()) {
            // Without Liberar the savepoint is undone when the exception leaves this block. The
            // entries of the surrounding transaction stay usable, so reading can continue and
            // report further lines.
            GuardaSavepoint ponto(con, QStringLiteral("CONTAPESSOA"));
            Vornsfuncoes_u::GerarNovaContaCtbParaPessoa(empresa, pessoa, tipo);
            ponto.Liberar();
        } else {
            GuardaTransacao transacao(con);
            Vornsfuncoes_u::GerarNovaContaCtbParaPessoa(empresa, pessoa, tipo);
            transacao.Commit();
        }
    } catch (const Exception& e) {
        ErroLinha(ntmErro, QStringLiteral("Não foi possível criar a conta contábil %1 da pessoa %2: ")
                               .arg(conta)
                               .arg(pessoa)
                           + e.Message());
        return 0;
    }
    // The plan in memory lacks the account just created. Without this reload ProcessarLctoCtb
    // would refuse it as not registered.
    if (empresa == FEmpCodigo)
        CarregarPlanoEspec(empresa);
    return conta;
}

// Compares the two totals of every day and reports each day that differs, without stopping at the
// first. The import loops call it only when FErros is 0, because dropped lines would leave the
// totals incomplete.
bool TVornDPIntegracaoFPA::VerificarDiferencas(int no)
{
    bool diferenca = false;
    TnClientDataSet& dif = nClientDataSetDIF;
    for (dif.First(); !dif.Eof(); dif.Next()) {
        const Decimal deb = dif.FieldByName(QStringLiteral("TOTALDEB"))->AsDecimal();
        const Decimal cred = dif.FieldByName(QStringLiteral("TOTALCRED"))->AsDecimal();
        if (deb == cred)
            continue;
        diferenca = true;
        MsgTree(ntmErro,
                QStringLiteral("Existe uma diferença de %1 D - %2 C = %3 nos valores do dia %4 !")
                    .arg(FormatFloat(QStringLiteral("0.00"), deb), FormatFloat(QStringLiteral("0.00"), cred),
                         FormatFloat(QStringLiteral("0.00"), deb - cred),
                         FormatDateTime(QStringLiteral("dd/mm/yyyy"), dif.FieldByName(QStringLiteral("DATA"))->AsDate())),
                no);
    }
    return diferenca;
}

// ---- the run

namespace {
const QString kCriarLote = QStringLiteral("pCriarLote");
const QString kNomePasta = QStringLiteral("pNomePasta");
const QString kVerifique = QStringLiteral("Verifique as empresas com problema!");
const QString kCancelada = QStringLiteral("Operação Cancelada!");

// Text that is blank, not a number or too large for an int gives the fallback value, so callers
// can use 0 to detect a missing parameter.
int InteiroDe(const QString& texto, int padrao)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

// Loose form of the managerial mark, matching the test in ProcessarLinha.
// ImportarMultiplasEmpresas needs it to know which lines carry no registration column.
bool LinhaGerencial(const QString& linha) { return linha.trimmed().left(3).toUpper() == QLatin1String("XX;"); }
} // namespace

// Returns the folder with its closing slash, whether the parameter holds a folder or a file:
// "/dados/fpa" gives "/dados/fpa/" and so does "/dados/fpa/x.fpa". A last part with a suffix
// counts as a file name unless a slash follows it. A bare file name gives an empty text, which
// ValidarDado refuses.
QString TVornDPIntegracaoFPA::PegarPastaArquivos() const
{
    QString pasta = npqPowerParam.VerificaParametro(kNomePasta)->GetAsString().trimmed();
    if (pasta.isEmpty())
        return QString();
    const QFileInfo fi(pasta);
    if (!pasta.endsWith(QLatin1Char('/')) && fi.suffix().isEmpty())
        pasta += QLatin1Char('/');
    return pasta.left(pasta.lastIndexOf(QLatin1Char('/')) + 1);
}

// Checks the parameters and sets the format, batch mode, company and branch that the import loops
// rely on, so it has to run before Executar. A bad value is thrown with the name of its parameter.
void TVornDPIntegracaoFPA::ValidarDado()
{
    TnDMPowerParam::ValidarDado();
    TnpqPowerParam& p = npqPowerParam;
    FCodigoLote = -1;
    // 0 means no batch, 1 a new one for each company and 2 an existing one. For mode 2 the number
    // is only checked for presence here; ConferirLote looks it up once the company is known.
    FCriarLote = InteiroDe(p.Param(kCriarLote).GetAsString(), 0);
    if (FCriarLote == 2) {
        FCodigoLote = InteiroDe(p.Param(QStringLiteral("pCodigoLote")).GetAsString(), 0);
        if (FCodigoLote == 0)
            throw EnParam(QStringLiteral("pCodigoLote"), QStringLiteral("Código do lote inválido!"));
    }
    // The job runner works on a folder and an interactive run on one file, so each checks its own
    // parameter. A folder without files gives a message and not a failure.
    if (Nutil::EhExecutorJobs()) {
        const QString pasta = PegarPastaArquivos();
        if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
            throw EnParam(kNomePasta, QStringLiteral("Não foi possível encontrar esta pasta: \"%1\"").arg(pasta));
        if (FindFileInDir(pasta).isEmpty())
            MsgTree(ntmObservacao, QStringLiteral("A pasta informada não possui arquivos para importação. Por gentileza "
                                                  "verificar o caminho da pasta informado ")
                                       + pasta);
    } else if (!QFileInfo(p.Param(QStringLiteral("pArquivo")).GetAsString()).isFile()) {
        throw EnParam(QStringLiteral("pArquivo"), QStringLiteral("Não foi possível encontrar este arquivo!"));
    }
    FEmpCodigo = 0;
    FEmpEstab = 0;
    FFormatoArquivo = InteiroDe(p.Param(QStringLiteral("pFormatoArquivo")).GetAsString(), fmtComFilial);
    // With several companies in the file FEmpCodigo stays 0 here, because each block finds its
    // company by registration.
    if (FFormatoArquivo == fmtComFilial || FFormatoArquivo == fmtSemFilial) {
        FEmpCodigo = InteiroDe(p.Param(kEmpresa).GetAsString(), 0);
        if (FEmpCodigo == 0)
            throw EnParam(kEmpresa, QStringLiteral("Código empresa inválido! Informe uma empresa para este formato de arquivo."));
    }
    // ConverterLinha writes this branch in front of lines that lack one, so the format cannot work
    // without it.
    if (FFormatoArquivo == fmtSemFilial) {
        FEmpEstab = InteiroDe(p.Param(QStringLiteral("pCodigoEstab")).GetAsString(), 0);
        if (FEmpEstab == 0)
            throw EnParam(QStringLiteral("pCodigoEstab"),
                          QStringLiteral("Código filial inválido! Informe uma filial para este formato de arquivo."));
    }
}

// Returns the registration as written if it is valid as any of the three kinds, otherwise counts
// an error and returns an empty text.
QString TVornDPIntegracaoFPA::ValidaInscricao(const QString& inscr)
{
    for (int tipo : {Nutil::nifCNPJ, Nutil::nifCEI, Nutil::nifCPF})
        if (Nutil::ValidarInscrFederal(inscr, tipo, false))
            return inscr;
    ++FErros;
    MsgTree(ntmObservacao, QStringLiteral("A inscrição federal ") + inscr + QStringLiteral(" é inválida.")
                               + QStringLiteral(" Verifique o Arquivo Importado se esta de acordo com as instrução de "
                                                "Ajuda (F1)"));
    return QString();
}

// Finds the company owning the branch with this registration, or 0. The digits alone do not tell
// the kind, so one query fetches every written form and the result is then chosen by a fixed order
// of preference.
int TVornDPIntegracaoFPA::BuscarEmpresaPorInscricao(const QString& inscr)
{
    QString digitos = Nutil::LimparStrToInteger(inscr);
    if (digitos.isEmpty())
        digitos = QStringLiteral("0");
    bool ok = false;
    const qint64 numero = digitos.toLongLong(&ok);
    // Leading zeros do not count: "00012345678901" has 11 significant digits. Text too long for a
    // qint64 falls back to its full length.
    const int significativos = ok ? int(QString::number(numero).size()) : int(digitos.size());
    const QString cpf = Nutil::FormatarInscrFederal(digitos, Nutil::nifCPF);
    const QString cnpj = Nutil::FormatarInscrFederal(digitos, Nutil::nifCNPJ);
    const QString cei = Nutil::FormatarInscrFederal(digitos, Nutil::nifCEI);
    QHash<QString, int> empresas;
    try {
        GuardaTransacao leitura(ConexaoHost(), true);
        auto cur = ConexaoHost().ExecuteQuery(
            QStringLiteral("SELECT EST.CODIGOEMPRESA, EST.INSCRFEDERAL FROM ESTAB EST WHERE EST.INSCRFEDERAL IN (:pCPF, "
                           ":pCNPJ, :pCEI, :pDigitos) ORDER BY EST.INSCRFEDERAL"),
            QVariantMap{{QStringLiteral("pCPF"), cpf}, {QStringLiteral("pCNPJ"), cnpj}, {QStringLiteral("pCEI"), cei},
                        {QStringLiteral("pDigitos"), digitos}});
        while (cur->Next()) {
            const QString inscricao = cur->Value(1).toString().trimmed();
            // When several branches share a registration, the first row read decides the company.
            if (!empresas.contains(inscricao))
                empresas.insert(inscricao, cur->Value(0).toInt());
        }
        cur.reset();
        leitura.Commit();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Erro ao Buscar a Empresa pela Inscrição!\r\n") + e.Message());
    }
    // branches kept with the digits alone are found too, after the written forms
    const QStringList ordem = significativos < 12 ? QStringList{cpf, cnpj, cei, digitos}
                                                  : QStringList{cnpj, cpf, cei, digitos};
    // Fewer than 12 significant digits fit a CPF, which has 11, so that form is tried first;
    // longer numbers start with the CNPJ. A CNPJ with many leading zeros is still found, as it
    // comes second in the list.
    for (const QString& forma : ordem)
        if (const auto it = empresas.constFind(forma); it != empresas.constEnd())
            return it.value();
    return 0;
}

void TVornDPIntegracaoFPA::MontarListaArquivos()
{
    FListaArquivos.clear();
    if (Nutil::EhExecutorJobs())
        FListaArquivos = FindFileInDir(PegarPastaArquivos());
    else
        FListaArquivos << npqPowerParam.Param(QStringLiteral("pArquivo")).GetAsString();
}

// Takes the company's highest batch number plus one. With no batches MAX is null, which reads as
// 0, so the first batch is 1.
int TVornDPIntegracaoFPA::ProximoCodigoLote(int empresa)
{
    try {
        return Nutilproduto::PegarValor(QStringLiteral("SELECT MAX(LOT.CODIGOLOTECTB) CODIGOLOTECTB FROM LOTECTB LOT "
                                                       "WHERE LOT.CODIGOEMPRESA = ?"),
                                        {empresa})
                   .toInt()
               + 1;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Erro ao Buscar Dados do Lote\r\n") + e.Message());
    }
}

// Loads an existing batch and its origin. FCodigoLote stays -1 when the company has no such batch,
// and ConferirLote turns that into an error.
void TVornDPIntegracaoFPA::CarregarLote(int empresa, int lote)
{
    FCodigoLote = -1;
    FCodigoOrigemLote = QStringLiteral("FP");
    try {
        const QVariantList r = Nutilproduto::PegarLinha(
            QStringLiteral("SELECT LOT.CODIGOORIGLCTOCTB FROM LOTECTB LOT WHERE LOT.CODIGOEMPRESA = ? AND "
                           "LOT.CODIGOLOTECTB = ?"),
            {empresa, lote});
        if (!r.isEmpty()) {
            FCodigoLote = lote;
            FCodigoOrigemLote = r[0].toString().trimmed();
        }
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Erro ao Buscar Dados do Lote\r\n") + e.Message());
    }
}

// Settles the batch number and origin that ProcessarLctoCtb writes into each entry, so it runs
// before the first line. A batch that breaks a rule is thrown and ends the import of the file.
void TVornDPIntegracaoFPA::ConferirLote(int empresa)
{
    const QString origem = npqPowerParam.Param(QStringLiteral("pCodigoOrigLctoCtb")).GetAsString().trimmed();
    FCodigoOrigemLote = origem;
    FCodigoLote = -1;
    if (FCriarLote == 1) {
        FCodigoLote = ProximoCodigoLote(empresa);
    } else if (FCriarLote == 2) {
        CarregarLote(empresa, InteiroDe(npqPowerParam.Param(QStringLiteral("pCodigoLote")).GetAsString(), 0));
        if (FCodigoLote == -1)
            throw EnParam(kCriarLote, QStringLiteral("O lote informado não esta cadastrado!"));
        // An existing batch must have the origin chosen for the entries, regardless of letter
        // case, since both end up under the same batch.
        if (FCodigoOrigemLote.compare(origem, Qt::CaseInsensitive) != 0)
            throw EnParam(kCriarLote, QStringLiteral("Origem do lote inválida! A origem do lote e dos lançamentos devem "
                                                     "ser idênticas."));
    }
    // Covers new and existing batches alike. FEmpUsaLote comes from PrepararEmpresa, which
    // therefore has to run first.
    if (FCodigoLote != -1 && !FEmpUsaLote)
        throw EnParam(kCriarLote, QStringLiteral("Esta empresa não está configurada para usar lotes!"));
}

// Opens the transaction that holds all of one company's work, from accounts created while reading
// to the final posting. It ends with the commit in ContabilizarEmpresa or with DesfazerEmpresa.
void TVornDPIntegracaoFPA::IniciarEmpresa(int empresa)
{
    // The old guard has to go before the new one is built; a plain assignment would construct the
    // second transaction while the first was still open.
    DesfazerEmpresa();
    FTransacaoEmpresa = std::make_unique<GuardaTransacao>(ConexaoHost());
    // person accounts are resolved again for each company: the reservations are the company's
    nCdsPessoaConta.EmptyDataSet();
    PrepararEmpresa(empresa);
    ConferirLote(empresa);
}

// Dropping the guard without a commit undoes the company's work. With no transaction open it does
// nothing, so error paths may call it more than once.
void TVornDPIntegracaoFPA::DesfazerEmpresa() { FTransacaoEmpresa.reset(); }

void TVornDPIntegracaoFPA::GravarLote()
{
    GravarLoteImportacao(this, {FEmpCodigo, FCodigoLote, npqPowerParam.Param(QStringLiteral("pDescrLote")).GetAsString(),
                                npqPowerParam.Param(QStringLiteral("pCodigoOrigLctoCtb")).GetAsString().trimmed(),
                                FDatainiLote, FDataFimLote, FValorLote});
}

// Writes the batch, posts the entries and commits, all in the one transaction, so a failure leaves
// neither batch nor entries behind. The exception is passed on after the undo, and Executar then
// ends this file.
void TVornDPIntegracaoFPA::ContabilizarEmpresa()
{
    try {
        // The totals and date range are complete only after the last line, which is why a new
        // batch is written here and not when its number is chosen. It precedes the posting of the
        // entries that carry that number.
        if (FCriarLote == 1)
            GravarLote();
        TnDMContabilizaContabil& dm = DMContabil();
        SetProgressoTotal(dm.cdsLctoCtb.RecordCount(), QStringLiteral("Contabilizando..."));
        dm.SetUtilizaAutoIncrementar(false);
        dm.Contabilizar();
        FTransacaoEmpresa->Commit();
        FTransacaoEmpresa.reset();
        Tree().FinalizarNo(FEmpItem, ntmSucesso);
    } catch (...) {
        DesfazerEmpresa();
        Tree().FinalizarNo(FEmpItem, ntmErro);
        throw;
    }
}

// Imports a file belonging to one company, all or nothing: every line is read first, and posting
// starts only if no line was refused and each day balances.
void TVornDPIntegracaoFPA::ImportarEmpresaIndividual()
{
    SetProgressoTotal(0, QStringLiteral("Integrando o movimento..."));
    IniciarEmpresa(FEmpCodigo);
    SetProgressoTotal(FConteudoArquivo.size());
    FErros = 0;
    for (int i = 0; i < FConteudoArquivo.size(); ++i) {
        IncProgressoTotal();
        const QString linha = ConverterLinha(FConteudoArquivo[i], FFormatoArquivo);
        if (linha.trimmed().isEmpty())
            continue;
        // Numbers start at 1 and count blank lines too, so a message points to the line as a text
        // editor shows it.
        SetLinhaArquivo(i + 1);
        ProcessarLinha(linha);
    }
    SetLinhaArquivo(0);
    if (FErros == 0 && VerificarDiferencas(FEmpItem))
        ++FErros;
    if (FErros > 0) {
        // Also removes person accounts created while the lines were being read, as they belong to
        // the same transaction.
        DesfazerEmpresa();
        MsgTree(ntmErro, kCancelada);
        return;
    }
    ContabilizarEmpresa();
}

// Imports a file whose entry lines begin with a registration. Neighbouring lines with the same
// registration form a block, and each block is committed or cancelled on its own. Blocks follow
// the file order without sorting: registrations A, A, B, A give three blocks.
void TVornDPIntegracaoFPA::ImportarMultiplasEmpresas()
{
    const QStringList& linhas = FConteudoArquivo;
    const auto proxima = [&](int i) {
        while (i < linhas.size() && linhas[i].trimmed().isEmpty())
            ++i;
        return i;
    };
    // a line without its registration column (managerial lines carry none)
    QString resto;
    const auto cortar = [&](const QString& linha) {
        // Splits off the registration at the first comma; the rest has the same columns as a
        // single-company line. Without a comma the rest is empty and ProcessarLctoCtb refuses it.
        const int virgula = linha.indexOf(QLatin1Char(','));
        FCurCNPJ = (virgula < 0 ? linha : linha.left(virgula)).trimmed();
        resto = virgula < 0 ? QString() : linha.mid(virgula + 1);
    };
    // A single blank cannot equal a trimmed registration, nor the empty text of an invalid one, so
    // the first line is sure to open a company.
    FOldCNPJ = QStringLiteral(" ");
    SetProgressoTotal(linhas.size(), QStringLiteral("Integrando o movimento..."));
    int i = proxima(0);
    if (i >= linhas.size())
        return;
    // A coarse test on the first line, to reject a file of another layout before any company is
    // opened. The exact count is checked later by ProcessarLctoCtb for every entry line.
    if (linhas[i].count(QLatin1Char(',')) <= 5) {
        ++FErros;
        MsgTree(ntmObservacao, kMsgColunas);
        return;
    }
    cortar(linhas[i]);
    FCurCNPJ = ValidaInscricao(FCurCNPJ);
    while (i < linhas.size()) {
        if (FCurCNPJ != FOldCNPJ) {
            DesfazerEmpresa();
            // Errors belong to one block; without this reset a cancelled company would also cancel
            // those after it.
            FErros = 0;
            FInscrFormatado = FCurCNPJ;
            // the block's first line; what lies from there on is not imported
            SetLinhaArquivo(i + 1);
            const QString naoEncontrada = TextoLinha(QStringLiteral("Empresa %1 não encontrada!").arg(FInscrFormatado))
                                          + QStringLiteral(" Nenhum lançamento desta linha em diante foi importado.");
            try {
                FEmpCodigo = BuscarEmpresaPorInscricao(FCurCNPJ);
            } catch (const Exception&) {
                MsgTree(ntmErro, naoEncontrada);
                throw;
            }
            if (FEmpCodigo == 0) {
                // Ends the whole file, not just this block. Blocks before it have already been
                // committed and stay.
                MsgTree(ntmErro, naoEncontrada);
                return;
            }
            IniciarEmpresa(FEmpCodigo);
        }
        // Has to be stored before the next line is cut, because cortar overwrites FCurCNPJ and the
        // change is what marks the end of the block.
        FOldCNPJ = FCurCNPJ;
        SetLinhaArquivo(i + 1);
        ProcessarLinha(resto);
        const int anterior = i;
        i = proxima(i + 1);
        // Advances by the distance covered, so blank lines skipped on the way are counted too.
        IncProgressoTotal(QString(), i - anterior);
        if (i < linhas.size()) {
            // A managerial line has no registration, so it is passed on whole and FCurCNPJ keeps
            // its value; that keeps the line in the block of its entry.
            if (LinhaGerencial(linhas[i]))
                resto = linhas[i];
            else
                cortar(linhas[i]);
        }
        if (i < linhas.size() && FCurCNPJ == FOldCNPJ)
            continue;
        // the block ends
        SetLinhaArquivo(0);
        if (FErros == 0 && VerificarDiferencas(FEmpItem))
            ++FErros;
        if (FErros > 0) {
            DesfazerEmpresa();
            MsgTree(ntmErro, kCancelada);
            // The next pass opens the following company, whose registration differs from FOldCNPJ,
            // or the loop ends with the file.
            continue;
        }
        ContabilizarEmpresa();
    }
}

// Runs the import over one file or a folder's files. Tables that serve the whole run are loaded
// once, each file is read into memory and handed to the loop for its format, and a file that fails
// does not stop the next one.
void TVornDPIntegracaoFPA::Executar()
{
    TnDMPowerParam::Executar();
    TnpqPowerParam& p = npqPowerParam;
    nCdsPessoaConta.EmptyDataSet();
    nClientDataSetDIF.EmptyDataSet();
    FCodigoOrigemLote = p.Param(QStringLiteral("pCodigoOrigLctoCtb")).GetAsString().trimmed();
    FManterHistCtb = p.Param(QStringLiteral("pManterHistCtb")).GetAsString().trimmed() == QLatin1String("1");
    const bool conciliar = p.Param(QStringLiteral("pConciliarLcto")).GetAsString().trimmed() == QLatin1String("1");
    if (!Progresso())
        CriarProgresso(this);
    ProcessMessages();
    // The destructor cleans up on every way out, including an exception from the loads below. It
    // undoes an open transaction first and only then drops the tables and the posting module.
    struct Fim
    {
        TVornDPIntegracaoFPA* dp;
        ~Fim()
        {
            dp->DesfazerEmpresa();
            dp->FCurPlanoEspec.clear();
            dp->FcurEstab.clear();
            dp->FcurHistorico.clear();
            dp->FDMContabil.reset();
            dp->FListaArquivos.clear();
            dp->FConteudoArquivo.clear();
            dp->FEmpItem = -1;
        }
    } fim{this};
    CarregarHistoricos();
    // This reference stays valid for all files, because the module is released only when fim is
    // destroyed.
    TnDMContabilizaContabil& dm = DMContabil();
    dm.SetProgresso(Progresso());
    dm.SetConciliarAuto(conciliar);
    MontarListaArquivos();
    const bool job = Nutil::EhExecutorJobs();
    if (job && FListaArquivos.isEmpty())
        MsgTree(ntmObservacao, QStringLiteral("A pasta informada não possui arquivos para importação. Por gentileza "
                                              "verificar o caminho da pasta informado ")
                                   + PegarPastaArquivos());
    for (const QString& arquivo : std::as_const(FListaArquivos)) {
        try {
            FConteudoArquivo = Nutildb::CarregarArquivoTexto(arquivo);
            if (FFormatoArquivo == fmtMultiplasEmpresas)
                ImportarMultiplasEmpresas();
            else
                ImportarEmpresaIndividual();
        } catch (const Exception& e) {
            // An exception can arrive with a company half read, so its transaction is undone
            // before anything is reported and before the next file starts.
            DesfazerEmpresa();
            MsgTree(ntmErro, e.Message());
            MsgTree(ntmErro, kVerifique);
        }
        // An exception may have left the last line number set; clearing it keeps that number out
        // of later messages.
        SetLinhaArquivo(0);
    }
    // The whole list is handed over, including files whose import failed; each text returned is
    // shown as an observation.
    if (job)
        for (const QString& falha : TnBrkUtils::TratarArquivoImportadoLst(FListaArquivos, nullptr, true))
            MsgTree(ntmObservacao, falha);
}
