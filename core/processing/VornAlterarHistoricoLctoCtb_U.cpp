// History change of posted entries.
#include "core/processing/VornAlterarHistoricoLctoCtb_U.h"

#include "host/core/Nutil_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/Nutildicionario_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

namespace {
// Description of a history; null when it does not exist.
QVariant Descricao(int codigo)
{
    // No row gives an invalid QVariant, which RecusaSubstituicao reads as "history does not
    // exist".
    const QVariantList l =
        Nutilproduto::PegarLinha(QStringLiteral("select DESCRHISTCTB from HISTORICOCTB where CODIGOHISTCTB = ?"), {codigo});
    return l.isEmpty() ? QVariant() : QVariant(l.value(0).toString());
}
} // namespace

// Accepts one to nine digits, with blanks around them: " 0012 " gives 12, while "5;7" and empty
// text are refused. On refusal `codigo` is left untouched.
bool TVornAlterarHistoricoLctoCtb::LerHistoricoAtual(const QString& texto, int& codigo)
{
    // Nine digits at most keep the value within an int, since 999999999 is below 2147483647.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,9}$"));
    if (!digitos.match(texto.trimmed()).hasMatch())
        return false;
    codigo = texto.trimmed().toInt();
    return true;
}

QString TVornAlterarHistoricoLctoCtb::RecusaSubstituicao(int atual, int novo, bool maisDicionarios, bool* dicionarios)
{
    // The flag stays false while a history is not found and turns true once both exist, so a
    // caller can tell an unknown code from a clash of variables.
    if (dicionarios)
        *dicionarios = false;
    const QVariant dAtual = Descricao(atual);
    if (dAtual.isNull())
        return QStringLiteral("Histórico atual inválido!");
    const QVariant dNovo = Descricao(novo);
    if (dNovo.isNull())
        return QStringLiteral("Novo histórico inválido!");
    if (dicionarios)
        *dicionarios = true;
    const QStringList va = Nutildicionario::ExtrairVariaveis(dAtual.toString());
    const QStringList vn = Nutildicionario::ExtrairVariaveis(dNovo.toString());
    // With two variables in the current history, a new one with three passes only under
    // `maisDicionarios`; one with a single variable is refused in both modes.
    if (maisDicionarios ? vn.size() < va.size() : vn.size() != va.size())
        return QStringLiteral("Os históricos diferem no número de dicionários utilizados!");
    // The loop runs over the current history's variables. The count check above guarantees that vn
    // has at least as many, so vn.at(i) stays in range; extra variables of the new history are not
    // compared.
    for (int i = 0; i < va.size(); ++i) {
        const auto a = Nutildicionario::Dicionario(va.at(i).trimmed());
        const auto n = Nutildicionario::Dicionario(vn.at(i).trimmed());
        // a text variable takes any value
        if (n && (n->Tipo == ftString || n->Tipo == ftFixedChar))
            continue;
        // A variable unknown to the dictionary on either side refuses the change, unless the new
        // one was already accepted as text.
        if (!a || !n || a->Tipo != n->Tipo)
            return QStringLiteral("Os dicionários dos históricos utilizados são imcompatíveis!");
    }
    return QString();
}

QString TVornAlterarHistoricoLctoCtb::HistoricoZeroInexistente()
{
    return QStringLiteral("O Histórico Zero não existe, inclua-o em Cadastros\\Históricos Contábeis!");
}

// Dobrar points entries at history 0, so this row has to be there before it writes.
bool TVornAlterarHistoricoLctoCtb::ExisteHistoricoZero()
{
    return Nutilproduto::PegarTemRegistro(QStringLiteral("select 1 from HISTORICOCTB where CODIGOHISTCTB = 0"));
}

// FAltHistZero picks one of two changes that treat FHistoricoAtual differently: Substituir wants a
// single code, Dobrar takes an inclusion list.
void TVornAlterarHistoricoLctoCtb::Executar()
{
    Alterados = AlteradosGer = Ignorados = 0;
    if (FAltHistZero)
        Dobrar();
    else
        Substituir();
}

// Validates first, then swaps the code with one UPDATE. The complement is not rewritten, which is
// why the variables of both histories have to agree.
void TVornAlterarHistoricoLctoCtb::Substituir()
{
    int atual = 0;
    // `atual` is used only if LerHistoricoAtual accepted the text; otherwise the refusal is chosen
    // without looking anything up.
    const QString recusa = LerHistoricoAtual(FHistoricoAtual, atual) ? RecusaSubstituicao(atual, FHistoricoNovo, FAceitaMaisDicionarios)
                                                                      : QStringLiteral("Histórico atual inválido!");
    if (!recusa.isEmpty()) {
        Mensagem(ntmErro, recusa);
        return;
    }
    QVariantMap params{{QStringLiteral("novo"), FHistoricoNovo}, {QStringLiteral("atual"), atual}};
    // The filters are appended to the condition on the current code, so they can only narrow the
    // selection.
    const QString sql = QStringLiteral("update LCTOCTB set CODIGOHISTCTB = :novo where CODIGOHISTCTB = :atual")
        + FiltroEmpresaEstab(QString(), params) + FiltroEntre(QStringLiteral("DATALCTOCTB"), Data(FDataInicial), Data(FDataFinal), params)
        + MontarFiltro(QString(), params);
    Alterados = NaTransacao([&] { return ConexaoHost().ExecuteDirect(sql, params); });
    Mensagem(ntmAviso, QStringLiteral("Lançamentos atualizados: ") + QString::number(Alterados));
}

// Works in memory: descriptions and entries are loaded first, then each entry gets its combined
// text and history 0. The new complement differs per entry, so it is written row by row.
void TVornAlterarHistoricoLctoCtb::Dobrar()
{
    if (!ExisteHistoricoZero()) {
        Mensagem(ntmErro, HistoricoZeroInexistente());
        return;
    }
    // Loading the descriptions once spares a query per entry.
    QHash<int, QString> descricoes;
    TnDMConexao& con = ConexaoHost();
    {
        auto c = con.ExecuteQuery(QStringLiteral("select CODIGOHISTCTB, DESCRHISTCTB from HISTORICOCTB order by CODIGOHISTCTB"));
        while (c->Next())
            descricoes.insert(c->Value(0).toInt(), c->Value(1).toString());
    }
    QVariantMap params;
    // Entries already at history 0 are left out, so a second run does not fold a description into
    // them again.
    const QString sql = QStringLiteral("select LC.CHAVELCTOCTB, LC.CODIGOHISTCTB, LC.COMPLHIST from LCTOCTB LC "
                                       "where LC.CODIGOHISTCTB <> 0")
        + FiltroEmpresaEstab(QStringLiteral("LC."), params)
        + FiltroEntre(QStringLiteral("LC.DATALCTOCTB"), Data(FDataInicial), Data(FDataFinal), params)
        + Nutilinclusao::FilterInterval(FHistoricoAtual, QStringLiteral("LC.CODIGOHISTCTB"), params)
        + MontarFiltro(QStringLiteral("LC."), params) + QStringLiteral(" order by LC.CODIGOEMPRESA, LC.CHAVELCTOCTB");
    // Rows are copied here so that the cursor is gone before the updates begin.
    struct Linha { qint64 chave; int historico; QString complemento; };
    QList<Linha> linhas;
    {
        auto c = con.ExecuteQuery(sql, params);
        while (c->Next())
            linhas.push_back({c->Value(0).toLongLong(), c->Value(1).toInt(), c->Value(2).toString()});
    }
    if (linhas.isEmpty()) {
        Mensagem(ntmAviso, QStringLiteral("Não foi encontrado lançamentos com o código do histórico diferente de zero!"));
        return;
    }
    Progresso(linhas.size(), QStringLiteral("Alterando históricos dos lançamentos..."));
    // User and time are taken once and stamped on the changed rows; key and complement are filled
    // in per row.
    QVariantMap p{{QStringLiteral("usuario"), Nutilsessao::CodigoUsuario()}, {QStringLiteral("agora"), QDateTime::currentDateTime()},
                  {QStringLiteral("empresa"), FCodigoEmpresa}};
    Alterados = NaTransacao([&] {
        int alterados = 0;
        for (const Linha& l : linhas) {
            p[QStringLiteral("chave")] = l.chave;
            // A code without a loaded description yields an empty string from QHash::value, not an
            // error.
            p[QStringLiteral("compl")] = Nutil::MontarHist(descricoes.value(l.historico), l.complemento);
            try {
                // each row on its own: a refused one is counted and the others go on
                alterados += con.ExecuteDirect(QStringLiteral("update LCTOCTB set CODIGOHISTCTB = 0, COMPLHIST = :compl, "
                                                              "CODIGOUSUARIO = :usuario, DATAHORALCTOCTB = :agora "
                                                              "where CODIGOEMPRESA = :empresa and CHAVELCTOCTB = :chave"),
                                               p);
            } catch (const std::exception& e) {
                // The exception ends here, so NaTransacao does not see it and still commits the
                // other rows. Exceptions not derived from std::exception pass through and roll
                // everything back.
                ++Ignorados;
                Mensagem(ntmErro, QStringLiteral("Problema na alteração do histórico! Seqüência do lançamento: ")
                                      + QString::number(l.chave) + QStringLiteral(". Mensagem original: ")
                                      + QString::fromUtf8(e.what()));
            }
            // Refused rows advance the progress too, so it reaches the total.
            Avancar();
        }
        // Shown before the callback returns, as the commit comes after it.
        Progresso(0, QStringLiteral("Atualizando lançamentos contábeis, aguarde..."));
        return alterados;
    });
    // Both lines can appear: ten entries with one refused give 9 updated and 1 ignored.
    if (Alterados != 0)
        Mensagem(ntmAviso, QStringLiteral("Lançamentos atualizados: ") + QString::number(Alterados));
    if (Ignorados != 0)
        Mensagem(ntmAviso, QStringLiteral("Lançamentos ignorados: ") + QString::number(Ignorados));
}
