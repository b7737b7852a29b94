// Export of journal entries into the comma double-entry layout or the fixed single-entry layout.
#include "core/processing/VornDPExportaLctoCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/core/Nutil_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/NGravadorTexto_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Woconsts_U.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Exports the journal entries that match the user's filter to a text file in one of two layouts.
// ValidarDado turns the parameters into the F... fields, and Executar and the writers read those
// fields, so validation has to come first. MontarFiltroLctoCtb builds the condition and its bound
// values for both layouts. The comma layout is queried, formatted and written here, one line per
// entry followed by its managerial lines. The fixed layout is handed over to
// TVornDPExportaLctoCtbPartidaSimples, which receives the same settings as plain fields.
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kLayout = QStringLiteral("pLayout");
const QString kInicial = QStringLiteral("pDataInicial");
const QString kFinal = QStringLiteral("pDataFinal");
const QString kChaveInicial = QStringLiteral("pChaveInicial");
const QString kChaveFinal = QStringLiteral("pChaveFinal");
const QString kArquivo = QStringLiteral("pArquivoDestino");
const QString kMsgFalha = QStringLiteral("Ocorreu um problema ao tentar gerar o arquivo! Menssagem original: ");

// An amount as the files carry it: two places, "." as decimal mark, no thousands separator.
QString Valor(const Decimal& v) { return FormatFloat(QStringLiteral("0.00"), v).replace(QLatin1Char(','), QLatin1Char('.')); }

// A text between double quotes that the comma import reads back whole: without accents, quotes
// and line breaks (the reader drops every quote; a line break would start another line).
QString TextoEntreAspas(const QString& texto)
{
    QString s = Nutil::ExcluiAcentos(texto);
    s.remove(QLatin1Char('"'));
    // Each character is replaced on its own, so a Windows line break becomes two blanks.
    s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Tells a missing column from a zero: a null account or history counts as absent, a stored 0 as
// present.
bool Preenchido(const QVariant& v) { return v.isValid() && !v.isNull(); }
} // namespace

// Declares the parameters by alias; ValidarDado, MontarFiltroLctoCtb and GerarLayoutPartidaSimples
// look them up by the same strings, so an alias must be changed in all these places together. The
// values 0 and 1 of the layout items must match TnLayout, and the entry type codes LN, LS and LF
// go into the query as they stand.
TVornDPExportaLctoCtb::TVornDPExportaLctoCtb()
{
    Menu.categoria = QStringLiteral("05 Utilitários\\100 Lançamentos");
    Menu.caption = QStringLiteral("Exportar Lançamentos para Arquivo");
    CaptionProcesso = Menu.caption;
    using T = TnTipoParam;
    // captions of the dictionary entries
    const auto lista = [](const QString& alias, const char* dicionario, const char* caption) {
        // The captions hold accented letters and are read as UTF-8; the dictionary names are plain
        // ASCII, for which Latin-1 is enough.
        return TnDefParam(alias, QString::fromUtf8(caption), T::MultiSelecao)
            .Dicionario(QString::fromLatin1(dicionario))
            .MultiSelecao();
    };
    npqPowerParam.Add({
        TnDefParam(kEmpresa, QStringLiteral("Empresa"), T::Inteiro).Dicionario(QStringLiteral("CODIGOEMPRESA")),
        lista(QStringLiteral("pCodigoEstab"), "CODIGOESTAB", "Filiais").Requerido(),
        TnDefParam(kLayout, QStringLiteral("Gerar Arquivo"), T::Combo)
            .Itens(QStringLiteral("Layout Variável - Débito/Crédito (Partida Dobrada)=0;Layout Fixo - Débito/Crédito "
                                  "(Partida Simples)=1"))
            .Requerido(),
        TnDefParam(QStringLiteral("pCodigoEmpresaDestino"), QStringLiteral("Código Empresa para Arquivo")),
        TnDefParam(QStringLiteral("pCodigoEstabDestino"), QStringLiteral("Código de Filial para Arquivo")),
        TnDefParam(kInicial, QStringLiteral("Data Inicial"), T::Data).Requerido(),
        TnDefParam(kFinal, QStringLiteral("Data Final"), T::Data).Requerido(),
        TnDefParam(QStringLiteral("pTipoLancamento"), QStringLiteral("Tipo Lançamento"), T::CheckList)
            .Itens(QStringLiteral("Normal=LN;Societário=LS;Fiscal=LF")),
        lista(QStringLiteral("pContaCtb"), "CONTACTB", "Contas"),
        TnDefParam(kChaveInicial, QStringLiteral("Sequência Inicial"), T::Numerico),
        TnDefParam(kChaveFinal, QStringLiteral("Sequência Final"), T::Numerico),
        lista(QStringLiteral("pCodigoHistCtb"), "CODIGOHISTCTB", "Históricos"),
        TnDefParam(QStringLiteral("pComplementoHist"), QStringLiteral("Complemento Histórico")),
        TnDefParam(QStringLiteral("pNumDocumento"), QStringLiteral("Número do Documento")),
        lista(QStringLiteral("pCodigoUsuario"), "CODIGOUSUARIO", "Usuários"),
        lista(QStringLiteral("pOrigemLcto"), "CODIGOORIGLCTOCTB", "Origens"),
        TnDefParam(QStringLiteral("pLote"), QStringLiteral("Lote"), T::MultiSelecao).MultiSelecao(),
        TnDefParam(kArquivo, QStringLiteral("Arquivo Destino"), T::ArquivoSalvar)
            .FiltroArquivo(QStringLiteral("Filter=Arquivo de integração(*.ctb)|*.ctb|Todos|*.*;DefaulExt=ctb"))
            .Requerido(),
        TnDefParam(QStringLiteral("pManterHistCtb"), QStringLiteral("Manter Códigos dos Históricos"), T::SimNao,
                   QStringLiteral("1")),
        TnDefParam(QStringLiteral("pGerarLctoGer"), QStringLiteral("Gerar Lançamentos Gerenciais"), T::SimNao,
                   QStringLiteral("1")),
        TnDefParam(QStringLiteral("pIncluirChaveLcto"), QStringLiteral("Incluir Chave dos Lançamentos"), T::SimNao,
                   QStringLiteral("0")),
    });

    SetMsgTreeExibir(true);
    npqPowerParam.npqPowerParamParamChange = [this](TnpqPowerParam* s, TnParam* p) { npqPowerParamParamChange(s, p); };
    // Called once by hand, after the parameters exist, so that the boxes start enabled or disabled
    // according to the initial layout and not only after the first change.
    npqPowerParamParamChange(&npqPowerParam, &npqPowerParam.Param(kLayout));
}


void TVornDPExportaLctoCtb::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    GerarActionMenu(lista, Menu, onExecute);
}

// Enables the boxes that the chosen layout uses: destination company and entry type for the fixed
// one, destination branch and managerial lines for the comma one. Changes of other parameters, and
// a null one, are ignored.
void TVornDPExportaLctoCtb::npqPowerParamParamChange(TnpqPowerParam*, TnParam* param)
{
    if (!param || param->Alias().compare(kLayout, Qt::CaseInsensitive) != 0)
        return;
    const bool fixo = param->GetAsInteger(0) == layPartidaSimples;
    npqPowerParam.Param(QStringLiteral("pCodigoEmpresaDestino")).SetHabilitado(fixo);
    npqPowerParam.Param(QStringLiteral("pTipoLancamento")).SetHabilitado(fixo);
    npqPowerParam.Param(QStringLiteral("pCodigoEstabDestino")).SetHabilitado(!fixo);
    npqPowerParam.Param(QStringLiteral("pGerarLctoGer")).SetHabilitado(!fixo);
}

// Checks the settings and keeps them in fields for the run. A refused setting raises EnParam with
// the alias of a parameter, which ends the validation at the first problem found.
void TVornDPExportaLctoCtb::ValidarDado()
{
    TnDMPowerParam::ValidarDado();
    const auto texto = [this](const QString& alias) { return npqPowerParam.Param(alias).GetAsString().trimmed(); };
    FLayout = npqPowerParam.Param(kLayout).GetAsInteger(0);
    FCodigoEmpresa = npqPowerParam.Param(kEmpresa).GetAsInteger(-1);
    FListaContas.clear();
    // The company code must already be read here, since the accounts are expanded to analytic ones
    // within that company. An empty result for a filled box is kept apart from an empty box by
    // MontarFiltroLctoCtb.
    if (!texto(QStringLiteral("pContaCtb")).isEmpty())
        FListaContas = Vornsfuncoes_u::PegarContasAnaliticas(FCodigoEmpresa, texto(QStringLiteral("pContaCtb")));
    if (FCodigoEmpresa == 0)
        throw EnParam(kInicial, Woconsts::VornSEmpresaFilialNaoSelecionado());
    FDataIni = npqPowerParam.Param(kInicial).GetAsDate();
    FDataFim = npqPowerParam.Param(kFinal).GetAsDate();
    if (!FDataIni.isValid())
        throw EnParam(kInicial, QStringLiteral("Data inicial para filtro incorreta!"));
    if (!FDataFim.isValid())
        throw EnParam(kFinal, QStringLiteral("Data final para filtro incorreta!"));
    if (FDataIni > FDataFim)
        throw EnParam(kInicial, QStringLiteral("A data inicial não pode ser maior que a data final!"));
    // A blank key box leaves 0, and MontarFiltroLctoCtb adds no condition for a key of 0.
    FChaveInicial = FChaveFinal = 0;
    bool ok = true;
    // The comma operator stores the converted number first and then tests ok, so text such as
    // "12a" is refused instead of passing as 0.
    if (!texto(kChaveInicial).isEmpty() && (FChaveInicial = texto(kChaveInicial).toLongLong(&ok), !ok))
        throw EnParam(kChaveInicial, QStringLiteral("Chave inicial para filtro incorreta!"));
    if (!texto(kChaveFinal).isEmpty() && (FChaveFinal = texto(kChaveFinal).toLongLong(&ok), !ok))
        throw EnParam(kChaveFinal, QStringLiteral("Chave final para filtro incorreta!"));
    if (FChaveInicial > FChaveFinal)
        throw EnParam(kChaveInicial, QStringLiteral("A chave inicial não pode ser maior que a chave final!"));
    FCodigoEstabDes = texto(QStringLiteral("pCodigoEstabDestino"));
    // The defaults differ on purpose of the tests: for the history codes and the managerial lines
    // everything but "0" means yes, even a blank, while the entry key is written only on an
    // explicit "1".
    FManterCodigoHistCtb = texto(QStringLiteral("pManterHistCtb")) != QLatin1String("0");
    FGerarLctoGer = texto(QStringLiteral("pGerarLctoGer")) != QLatin1String("0");
    FIncluirChaveLcto = texto(QStringLiteral("pIncluirChaveLcto")) == QLatin1String("1");
    FArquivoDestino = texto(kArquivo);
    // The file name is empty for a blank path and also for one that ends in a separator, which
    // names only a folder.
    if (QFileInfo(FArquivoDestino).fileName().isEmpty())
        throw EnParam(kArquivo, QStringLiteral("Informe o caminho do arquivo seguido do nome e extensão!"));
    // Comes last, so that the user is not asked to create a folder for settings that are refused
    // anyway.
    ChecarPastaDestino();
}

// Returns only when the destination folder exists or has just been created; a refusal or a failed
// creation raises an exception that stops the process. A bare file name is resolved against the
// current directory.
void TVornDPExportaLctoCtb::ChecarPastaDestino()
{
    const QString pasta = QFileInfo(FArquivoDestino).absolutePath();
    if (QFileInfo(pasta).isDir())
        return;
    const int r = nMessageDlg(QStringLiteral("Pasta de destino para os arquivos inexistente! Deseja criar?"),
                              TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")}, 1);
    // Answer 0 is the first button, "Sim". The test stops at any other answer, so mkpath runs only
    // after consent; it also creates missing parent folders.
    if (r != 0 || !QDir().mkpath(pasta))
        throw Exception(QStringLiteral("Processo cancelado!"));
}

// Builds the condition text and, in the same pass, the values bound to its placeholders; the two
// must travel together to the query. The text begins with the company term and needs no "and"
// before it, so it can follow "where" directly.
TnFiltroLctoCtbExportacao TVornDPExportaLctoCtb::MontarFiltroLctoCtb(int layout)
{
    TnFiltroLctoCtbExportacao f;
    QVariantMap& p = f.params;
    const auto texto = [this](const char* alias) {
        return npqPowerParam.Param(QString::fromLatin1(alias)).GetAsString().trimmed();
    };
    QString& c = f.condicao;
    c = QStringLiteral("L.CODIGOEMPRESA = ") + Nutilinclusao::NovoParametro(p, FCodigoEmpresa);
    // The test is on what the user typed, not on the expanded list, because a blank box means no
    // account filter. Otherwise an entry passes when either its debit or its credit account is in
    // the list.
    if (!texto("pContaCtb").isEmpty()) {
        // the accounts given cover no analytic account: nothing is exported
        if (FListaContas.isEmpty())
            c += QStringLiteral(" and 1 = 0");
        else
            c += QStringLiteral(" and (%1 or %2)")
                     .arg(Nutilinclusao::FilterInterval(FListaContas, QStringLiteral("L.CONTACTBDEB"), p, false),
                          Nutilinclusao::FilterInterval(FListaContas, QStringLiteral("L.CONTACTBCRED"), p, false));
    }
    c += FiltroInclusion(QStringLiteral("L.CODIGOESTAB"), texto("pCodigoEstab"), p);
    c += FiltroInclusion(QStringLiteral("L.CODIGOUSUARIO"), texto("pCodigoUsuario"), p);
    c += FiltroInclusion(QStringLiteral("L.CODIGOHISTCTB"), texto("pCodigoHistCtb"), p);
    c += FiltroInclusion(QStringLiteral("L.CODIGOORIGLCTOCTB"), texto("pOrigemLcto"), p);
    c += FiltroInclusion(QStringLiteral("L.CODIGOLOTECTB"), texto("pLote"), p);
    if (!texto("pNumDocumento").isEmpty())
        c += FiltroIgual(QStringLiteral("L.NUMERODCTO"), texto("pNumDocumento"), p);
    // Both sides are upper-cased and the text may stand anywhere in the complement: "nota" is
    // searched as "%NOTA%".
    if (!texto("pComplementoHist").isEmpty())
        c += QStringLiteral(" and upper(L.COMPLHIST) like ")
             + Nutilinclusao::NovoParametro(p, QLatin1Char('%') + texto("pComplementoHist").toUpper() + QLatin1Char('%'));
    if (FChaveInicial != 0)
        c += FiltroMaiorIgual(QStringLiteral("L.CHAVELCTOCTB"), FChaveInicial, p);
    if (FChaveFinal != 0)
        c += FiltroMenorIgual(QStringLiteral("L.CHAVELCTOCTB"), FChaveFinal, p);
    // The period is added without a test, since ValidarDado has refused invalid dates and a
    // reversed range.
    c += FiltroEntre(QStringLiteral("L.DATALCTOCTB"), FDataIni, FDataFim, p);
    // The type box is disabled for the comma layout, so a value left in it must not narrow that
    // export. Each type gets a parameter of its own: "LN;LS" yields two placeholders inside the
    // parentheses.
    if (layout == layPartidaSimples && !texto("pTipoLancamento").isEmpty()) {
        QStringList tipos;
        for (const QString& t : texto("pTipoLancamento").split(QLatin1Char(';'), Qt::SkipEmptyParts))
            tipos << Nutilinclusao::NovoParametro(p, t.trimmed());
        c += QStringLiteral(" and L.TIPOLANCAMENTO in (%1)").arg(tipos.join(QStringLiteral(", ")));
    }
    return f;
}

// Chooses the writer by the layout read in ValidarDado; a value outside TnLayout writes nothing.
void TVornDPExportaLctoCtb::Executar()
{
    TnDMPowerParam::Executar();
    if (FLayout == layPartidaDobrada)
        GerarLayoutPartidaDobrada();
    else if (FLayout == layPartidaSimples)
        GerarLayoutPartidaSimples();
}

// Formats one entry as a line of the comma layout. With the key left out, branch 1, 5 March 2024,
// debit account 10, no credit account, value 150, history 7 and complement "NOTA", the line is: 1,
// 05032024, 10, 0, 150.00,7,"NOTA" with a blank in front.
QString TVornDPExportaLctoCtb::LinhaPartidaDobrada(qint64 chave, int estab, const QDate& data, const QVariant& deb,
                                                   const QVariant& cred, const Decimal& valor, const QVariant& hist,
                                                   const QString& complemento, const QString& descrHist) const
{
    QString l;
    const auto item = [&l](const QString& v) { l += QLatin1Char(' ') + v + QLatin1Char(','); };
    // The key is an extra first column, so switching it on moves every later column one place to
    // the right.
    if (FIncluirChaveLcto)
        item(QString::number(chave));
    // A destination branch given by the user replaces the branch of every entry.
    item(FCodigoEstabDes.isEmpty() ? QString::number(estab) : FCodigoEstabDes);
    item(data.toString(QStringLiteral("ddMMyyyy")));
    item(Preenchido(deb) ? QString::number(deb.toLongLong()) : QStringLiteral("0"));
    item(Preenchido(cred) ? QString::number(cred.toLongLong()) : QStringLiteral("0"));
    item(Valor(valor));
    // With the codes kept, the line carries the history code and only the entry's complement as
    // text. Otherwise the code column is 0 and the history description is merged with the
    // complement into the text.
    if (FManterCodigoHistCtb) {
        l += (Preenchido(hist) ? QString::number(hist.toLongLong()) : QStringLiteral("0")) + QLatin1Char(',');
        if (!complemento.isEmpty())
            l += TextoEntreAspas(complemento);
    } else {
        l += QStringLiteral(" 0,");
        if (Preenchido(hist))
            l += TextoEntreAspas(Nutil::MontarHist(descrHist, complemento));
    }
    return l;
}

// Formats one managerial row: nature 1 gives "D", -1 gives "C" and any other value "X". The cost
// centre is padded on the left to 10 characters, so 25 gets eight blanks in front; a longer number
// is not cut.
QString TVornDPExportaLctoCtb::LinhaGerencial(int natureza, qint64 centroCusto, const Decimal& valor)
{
    const char* letra = natureza == 1 ? "D," : natureza == -1 ? "C," : "X,";
    return QStringLiteral("XX;") + QLatin1String(letra) + QString::number(centroCusto).rightJustified(10, QLatin1Char(' '))
           + QStringLiteral(", ") + Valor(valor) + QLatin1Char(',');
}

// Collects all lines in memory and writes the file once at the end, so a cancelled run or a failed
// query stops before anything is written.
void TVornDPExportaLctoCtb::GerarLayoutPartidaDobrada()
{
    TnFraProgresso* progresso = CriarProgresso(this);
    try {
        // Built inside the try, so that an Exception raised while the filter is assembled is
        // reported in the message tree too.
        const TnFiltroLctoCtbExportacao filtro = MontarFiltroLctoCtb(layPartidaDobrada);
        // The left join keeps entries that have no history or an unknown one. The loop below reads
        // the columns by position, r[0] to r[8], so the order of the select list must not change
        // on its own.
        auto cur = ConexaoHost().ExecuteQuery(
            QStringLiteral("select L.CHAVELCTOCTB, L.CODIGOESTAB, L.DATALCTOCTB, L.CONTACTBDEB, L.CONTACTBCRED, "
                           "L.VALORLCTOCTB, L.CODIGOHISTCTB, L.COMPLHIST, H.DESCRHISTCTB from LCTOCTB L left join "
                           "HISTORICOCTB H on H.CODIGOHISTCTB = L.CODIGOHISTCTB where ")
                + filtro.condicao + QStringLiteral(" order by L.CHAVELCTOCTB"),
            filtro.params);
        if (progresso)
            progresso->SetCircular(true);
        QStringList linhas;
        const QString sqlGer = QStringLiteral("select NATURLCTOCTB, CODIGOCENTROCUSTO, VALORLCTOGER from LCTOGER where "
                                              "CODIGOEMPRESA = :pCodigoEmpresa and CHAVELCTOCTB = :pCHAVELCTOCTB "
                                              "order by NATURLCTOCTB, CODIGOCENTROCUSTO");
        // read whole before the managerial cursor runs (one statement at a time on a connection)
        const QList<QVariantList> lctos = cur->FetchAll();
        // The rows are already copied into lctos, so the cursor can be released before the loop
        // opens one query per entry.
        cur.reset();
        for (const QVariantList& r : lctos) {
            const qint64 chave = r[0].toLongLong();
            // The entry line goes in before its managerial lines, which carry no entry key; only
            // their position ties them to the entry.
            linhas << LinhaPartidaDobrada(chave, r[1].toInt(), Nutilproduto::ParaData(r[2]), r[3], r[4],
                                          Decimal::FromVariant(r[5]), r[6], r[7].toString(), r[8].toString());
            if (!FGerarLctoGer)
                continue;
            auto ger = ConexaoHost().ExecuteQuery(sqlGer, QVariantMap{{QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa},
                                                                      {QStringLiteral("pCHAVELCTOCTB"), chave}});
            while (ger->Next())
                linhas << LinhaGerencial(ger->Value(0).toInt(), ger->Value(1).toLongLong(),
                                         Decimal::FromVariant(ger->Value(2)));
            if (linhas.size() % 1000 == 0 && ProcessMessages())
                throw EAbort();
        }
        // The message shows the path returned by the writer rather than the one typed by the user.
        const QString arquivo = Nutildb::GravarConteudoEmArquivo(linhas, FArquivoDestino, QStringLiteral(".txt"));
        MsgTree(ntmSucesso, QStringLiteral("Arquivo gerado com sucesso: ") + arquivo);
    } catch (const EAbort&) {
        // Passes a cancel on to the caller, so that it is not reported as a failure by the handler
        // below.
        throw;
    } catch (const Exception& e) {
        // The failure ends here as a message and the method returns normally; callers cannot tell
        // it from a success by an exception.
        MsgTree(ntmErro, kMsgFalha + e.Message());
    }
}

// Hands the settings to the fixed-layout generator, which lives only for this call; all fields
// must be set before its Executar. Its messages go to this process's tree. The destination branch
// and the managerial option are not passed, in line with their boxes being disabled for this
// layout.
void TVornDPExportaLctoCtb::GerarLayoutPartidaSimples()
{
    TVornDPExportaLctoCtbPartidaSimples dp;
    dp.ArquivoDestino = FArquivoDestino;
    dp.IncluirChaveLcto = FIncluirChaveLcto;
    dp.ManterCodHistCtb = FManterCodigoHistCtb;
    dp.CodEmpresaDest = npqPowerParam.Param(QStringLiteral("pCodigoEmpresaDestino")).GetAsString().trimmed();
    dp.FiltroLctoCtb = MontarFiltroLctoCtb(layPartidaSimples);
    dp.ControleMensagem = GetMsgTreeLista();
    dp.SetProgresso(Progresso());
    dp.Executar();
}
